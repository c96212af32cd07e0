#pragma once

#include <stdint.h>

// Afterwards the `size` bytes from `address` are in RAM and in neither cache. `size` is at least 1.
void sync_kernel_caches(uint32_t address, uint32_t size);
