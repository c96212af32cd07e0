#include "boot/libc/string.h"

// Byte by byte: the decoder only ever copies the last few bytes of a stream that is cut short.
void* memcpy(void* destination, const void* source, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        static_cast<char*>(destination)[i] = static_cast<const char*>(source)[i];
    }
    return destination;
}
