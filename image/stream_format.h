// The classic LZMA stream, as the loader and the build both see it. Its header, little-endian:
//
//     offset 0   1 byte    properties, (pb * LP_VALUES + lp) * LC_VALUES + lc
//            1   4 bytes   dictionary size
//            5   8 bytes   unpacked size; all ones if it is not recorded
#pragma once

#define UNPACKED_SIZE_OFFSET 5
#define STREAM_HEADER_SIZE   13

#define LC_VALUES         9
#define LP_VALUES         5
#define PB_VALUES         5
#define PROPERTIES_VALUES (LC_VALUES * LP_VALUES * PB_VALUES)
