// loader.elf around the raw Linux kernel that the environment variable LINUX_KERNEL names.
#include <gtest/gtest.h>

#include <random>

#include "tests/board/hardware.h"
#include "tests/image/image_builder.h"
#include "tests/linux/malta.h"
#include "tests/rig/hex.h"
#include "tests/rig/transcript.h"

namespace {

using Trap = Malta::Trap;

constexpr int TIME_LIMIT_SECONDS = 60;

std::string boot_args(Malta& malta) {
    return hex(malta.get(A0)) + " " + hex(malta.get(A1)) + " " + hex(malta.get(A2)) + " " +
           hex(malta.get(A3));
}

// Carries out the UART access that the processor has stopped before, and returns what it sends.
std::string serve_uart(Malta& malta) {
    const uint32_t pc = malta.get(Malta::PC);
    Instruction access{malta.read_word(pc)};
    if (!access.is_lw() && !access.is_sw()) {
        access = {malta.read_word(pc + 4)};  // pc is the branch, and the access its delay slot
    }

    const Trap trap = access.is_lw() ? Trap::read : Trap::write;
    const uint32_t address = access.is_lw() ? LSR_ADDRESS : THR_ADDRESS;
    malta.clear_trap(trap, address);
    malta.step();
    malta.set_trap(trap, address);

    if (access.is_lw()) {
        malta.set(access.rt(), LSR_READY);
        return "";
    }
    return {static_cast<char>(malta.get(access.rt()))};
}

// Malta has no UART at the SoC's address, so until the kernel is entered the test plays one.
void run_loader(Malta& malta, std::string& console) {
    malta.set_trap(Trap::execute, KERNEL_ENTRY);  // the loader's entry too
    malta.run();
    const std::string from_monitor = boot_args(malta);
    malta.step();

    malta.set_trap(Trap::read, LSR_ADDRESS);
    malta.set_trap(Trap::write, THR_ADDRESS);
    for (malta.run(); malta.get(Malta::PC) != KERNEL_ENTRY; malta.run()) {
        console += serve_uart(malta);
    }
    EXPECT_EQ(boot_args(malta), from_monitor);
    malta.detach();
}

TEST(Linux, ReachesItsFirstProcessWithTheMonitorsCommandLine) {
    build_image("KERNEL=\"$LINUX_KERNEL\"");
    const std::string token = hex(std::random_device()());
    Malta malta(built("loader.elf"), "console=ttyS0 panic=-1 -- " + token, TIME_LIMIT_SECONDS);

    std::string console;
    EXPECT_NO_THROW(run_loader(malta, console));
    EXPECT_EQ(console, UNPACKED + STARTING);
    EXPECT_TRUE(malta.await_serial("init got " + token));
    if (HasFailure()) {
        std::cout << "The console:\n" << console << malta.serial() << '\n';
    }
}

}  // namespace
