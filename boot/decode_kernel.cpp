// The adapter around the LZMA SDK's decoder.
#include "boot/decode_kernel.h"

#include <LzmaDec.h>

#include "boot/state_area.h"
#include "image/regions.h"

namespace {

// Decodes until the output is full or an end marker is met; input that ends sooner is an error.
DecodeOutcome feed(CLzmaDec& decoder, const Byte* input, SizeT length) {
    ELzmaStatus status;
    const SRes result =
        LzmaDec_DecodeToDic(&decoder, decoder.dicBufSize, input, &length, LZMA_FINISH_ANY, &status);
    return result == SZ_OK && status != LZMA_STATUS_NEEDS_MORE_INPUT ? DecodeOutcome::success
                                                                     : DecodeOutcome::data_error;
}

}  // namespace

DecodeOutcome decode_kernel() {
    DecoderState& state = state_area.decoder_state;
    state.table = probability_workspace;
    if (state_area.stream_remaining == 0) {
        return DecodeOutcome::data_error;
    }

    // The kernel area is the dictionary. With the largest dictionary size, only the count of bytes
    // written so far limits a distance.
    CLzmaDec decoder;
    decoder.prop = {.lc = state.lc, .lp = state.lp, .pb = state.pb, .dicSize = UINT32_MAX};
    decoder.probs = probability_workspace;
    decoder.dic = kernel_area;
    decoder.dicBufSize = state_area.unpacked_size;
    LzmaDec_Init(&decoder);

    // The range coder's first byte is shifted out unused, yet the library refuses any but zero. So
    // it gets a zero in that byte's place, after which it can only ask for more.
    const Byte zero = 0;
    feed(decoder, &zero, 1);
    return feed(decoder, state_area.stream_cursor + 1, state_area.stream_remaining - 1);
}
