// The board as the tests know it. On purpose nothing here comes from the loader's headers: a wrong
// figure there must not be able to agree with itself.
#pragma once

#include <cstdint>

constexpr uint32_t KERNEL_ENTRY = 0x80060000;
constexpr uint32_t LOADER_BASE = 0x81800000;
constexpr uint32_t KERNEL_ROOM = LOADER_BASE - KERNEL_ENTRY;

constexpr uint32_t THR_ADDRESS = 0xb8020000;
constexpr uint32_t LSR_ADDRESS = 0xb8020014;
constexpr uint32_t LSR_READY = 0x20;

constexpr uint32_t physical(uint32_t address) {
    return address & 0x1fffffff;
}

enum Register : unsigned {
    // clang-format off
    ZERO, AT, V0, V1, A0, A1, A2, A3, T0, T1, T2, T3, T4, T5, T6, T7,
    S0,   S1, S2, S3, S4, S5, S6, S7, T8, T9, K0, K1, GP, SP, FP, RA,
    // clang-format on
};

// A MIPS32 instruction, with the fields and the few kinds that the tests look for.
struct Instruction {
    uint32_t word = 0;

    unsigned opcode() const { return word >> 26; }
    unsigned rs() const { return word >> 21 & 31; }
    unsigned rt() const { return word >> 16 & 31; }
    unsigned rd() const { return word >> 11 & 31; }
    uint32_t offset() const { return static_cast<uint32_t>(static_cast<int16_t>(word)); }

    bool is_addiu() const { return opcode() == 0x09; }
    bool is_lw() const { return opcode() == 0x23; }
    bool is_sw() const { return opcode() == 0x2b; }
    bool is_cache() const { return opcode() == 0x2f; }
    bool is_mfc0() const { return (word & 0xffe007ff) == 0x40000000; }  // at select 0
    bool is_mtc0() const { return (word & 0xffe007ff) == 0x40800000; }
    bool is_ehb() const { return word == 0x000000c0; }
    bool is_sync() const { return word == 0x0000000f; }
    bool is_jr_hb() const { return (word & 0xfc1fffff) == 0x00000408; }

    bool jumps_to_itself(uint32_t pc) const {
        constexpr uint32_t BRANCH_TO_SELF = 0x1000ffff;
        constexpr uint32_t JUMP = 0x08000000;
        return word == BRANCH_TO_SELF || word == (JUMP | (pc & 0x0fffffff) >> 2);
    }
};
