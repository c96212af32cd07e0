#include "tests/host/host_regions.h"

#include <cstdint>

// Without image/regions.h, which promises the loader that the stream is constant.
extern "C" {
char embedded_stream[HOST_STREAM_SIZE];
uint8_t kernel_area[HOST_KERNEL_AREA_SIZE];
uint32_t probability_workspace[HOST_WORKSPACE_CELLS];
}

static_assert(HOST_STREAM_SIZE == 20);
asm(".globl image_end; .set image_end, embedded_stream + 20");

void embed(const std::string& bytes) {
    bytes.copy(embedded_stream, HOST_STREAM_SIZE);
}
