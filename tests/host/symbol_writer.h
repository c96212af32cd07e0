// Range-codes LZMA symbols one by one, valid or not, for the streams that no encoder writes.
// Only for lc = lp = pb = 0, and with all literals ahead of the first copy.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class SymbolWriter {
public:
    SymbolWriter& literals(const std::string& bytes);
    SymbolWriter& match(uint32_t distance, uint32_t length);  // lengths 2 to 9
    SymbolWriter& repeat(uint32_t length);  // at the latest distance; length 1 is a short repeat
    SymbolWriter& end_marker() { return match(0, 2); }  // coded as distance - 1, all ones

    // The stream's body, ending with the last byte that a decoder takes in.
    std::string body() const { return low_; }

private:
    void begin_copy(bool is_repeat);
    void tree(const std::string& model, uint32_t value, int bits);
    void reverse_tree(const std::string& model, uint32_t value, int bits);
    void bit(const std::string& model, uint32_t index, bool value);
    void narrow(uint32_t offset, uint32_t range);

    std::map<std::pair<std::string, uint32_t>, uint32_t> probabilities_;
    uint32_t state_ = 0;
    uint32_t range_ = 0xffffffff;
    std::string low_ = std::string(5, '\0');  // the range's start, as one long big-endian number
};
