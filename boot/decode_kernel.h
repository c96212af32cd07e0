#pragma once

enum class DecodeOutcome { success, data_error };

// Unpacks the stream from stream_cursor on into the kernel area, until unpacked_size bytes are
// written or an end marker is met. Reads no more than stream_remaining bytes and changes neither
// stream word. The format has no check value, so success does not mean that the bytes are right.
[[nodiscard]] DecodeOutcome decode_kernel();
