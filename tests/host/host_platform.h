// The stand-in for platform/soc.cpp: it records what the loader asks of the hardware.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct HostPlatform {
    std::deque<uint32_t> lsr_values;      // for the next reads; after them the UART is always ready
    std::vector<std::string> operations;  // every call in order, such as "LSR" or "THR 41"
    std::string line;                     // the bytes that the UART has sent
};

extern HostPlatform host_platform;

// What halt() throws.
struct Halted {};
