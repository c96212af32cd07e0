// What a good boot puts on the serial line: UNPACKED, then the cache pass, then STARTING.
#pragma once

#include <string>

inline const std::string BANNER =
    "\n\r\n\rVeltran kernel loader for AR7XXX/AR9XXX\n\r"
    "Unpacks an LZMA kernel; its integrity is unchecked.\n\r";
inline const std::string UNPACKED = BANNER + "Decompressing kernel... done!\n\r";
inline const std::string STARTING = "Starting kernel at 80060000...\n\r\n\r";
