#include "boot/kernel_caches.h"

#include "platform/mips32.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t line_of(uint32_t address) {
    return address - address % CACHE_LINE_SIZE;
}

}  // namespace

void sync_kernel_caches(uint32_t address, uint32_t size) {
    const uint32_t last = line_of(address + size - 1);
    for (uint32_t line = line_of(address);; line += CACHE_LINE_SIZE) {
        // Write back first: the instruction cache refills from RAM, not from the data cache.
        dcache_writeback_invalidate_line(line);
        icache_invalidate_line(line);
        if (line == last) {
            break;
        }
    }
    memory_barrier();
}
