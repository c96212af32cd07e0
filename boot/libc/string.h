// All of <string.h> that the LZMA decoder needs. The board has no C library.
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void* memcpy(void* destination, const void* source, size_t length);

#ifdef __cplusplus
}
#endif
