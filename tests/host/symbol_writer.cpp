/*
 * Encodes LZMA symbols by breaking literals, matches and repeats into binary decisions, most of
 * them coded with an adaptive probability found by model name and index. Every decision ends in
 * narrow(), which shrinks the range and moves its start. State, probabilities and range carry over
 * between calls, so symbols must be written in stream order.
 */
#include "tests/host/symbol_writer.h"

#include <bit>

namespace {

// The states from here on follow a copy.
constexpr uint32_t AFTER_COPY = 7;

}  // namespace

SymbolWriter& SymbolWriter::literals(const std::string& bytes) {
    for (const char byte : bytes) {
        bit("is copy", state_, false);
        tree("literal", static_cast<uint8_t>(byte), 8);
    }
    return *this;
}

SymbolWriter& SymbolWriter::match(uint32_t distance, uint32_t length) {
    begin_copy(false);
    tree("match length", length - 2, 4);  // the top bit picks the short lengths
    state_ = state_ < AFTER_COPY ? 7 : 10;

    // A slot gives the field's two highest bits and the number of those below them.
    const uint32_t field = distance - 1;
    // For distance 4500 the field is 4499, 13 bits wide, so low_bits is 11 and the slot 2 * 11 + 2
    // = 24.
    const int low_bits = field < 4 ? 0 : static_cast<int>(std::bit_width(field)) - 2;
    const uint32_t slot = 2 * static_cast<uint32_t>(low_bits) + (field >> low_bits);
    tree("slot " + std::to_string(std::min(length, 5U)), slot, 6);
    if (slot < 14) {
        reverse_tree("low bits " + std::to_string(slot), field, low_bits);
        return *this;
    }
    // These bits have no model: each halves the range, and a one takes the upper half.
    for (int i = low_bits - 1; i >= 4; --i) {
        narrow((field >> i & 1) * (range_ / 2), range_ / 2);
    }
    reverse_tree("align", field, 4);
    return *this;
}

SymbolWriter& SymbolWriter::repeat(uint32_t length) {
    begin_copy(true);
    bit("is older distance", state_, false);
    bit("is long", state_, length > 1);
    if (length > 1) {
        tree("repeat length", length - 2, 4);
    }
    state_ = state_ >= AFTER_COPY ? 11 : length > 1 ? 8 : 9;
    return *this;
}

void SymbolWriter::begin_copy(bool is_repeat) {
    bit("is copy", state_, true);
    bit("is repeat", state_, is_repeat);
}

void SymbolWriter::tree(const std::string& model, uint32_t value, int bits) {
    // The node gathers the bits coded so far behind a leading one: value 5 in three bits visits
    // nodes 1, 3 and 6.
    for (uint32_t node = 1; bits-- > 0; node = 2 * node + (value >> bits & 1)) {
        bit(model, node, (value >> bits & 1) != 0);
    }
}

void SymbolWriter::reverse_tree(const std::string& model, uint32_t value, int bits) {
    uint32_t reversed = 0;
    for (int i = 0; i < bits; ++i) {
        reversed = 2 * reversed + (value >> i & 1);
    }
    tree(model, reversed, bits);
}

void SymbolWriter::bit(const std::string& model, uint32_t index, bool value) {
    // This is the chance of a zero in 2048ths. From 1024, a one leads to 992 and a zero to 1056.
    uint32_t& probability = probabilities_.try_emplace({model, index}, 1024).first->second;
    const uint32_t bound = (range_ >> 11) * probability;
    if (value) {
        narrow(bound, range_ - bound);
        probability -= probability >> 5;
    } else {
        narrow(0, bound);
        probability += (2048 - probability) >> 5;
    }
}

void SymbolWriter::narrow(uint32_t offset, uint32_t range) {
    uint64_t carry = offset;
    // A carry can run back into bytes appended long ago, so low_ is kept whole.
    for (auto byte = low_.rbegin(); carry != 0; ++byte, carry >>= 8) {
        carry += static_cast<uint8_t>(*byte);
        *byte = static_cast<char>(carry);
    }
    for (range_ = range; range_ < 1 << 24; range_ <<= 8) {
        low_ += '\0';
    }
}
