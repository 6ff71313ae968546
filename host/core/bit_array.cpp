#include "bit_array.h"

#include <bit>

void BitArray::SetSize(int n, int save) {
    words.resize((n + 63) / 64, 0);
    size = n;
    if (!save) ClearAll();
    clearTail();
}

void BitArray::SetAll() {
    for (auto& w : words) w = ~std::uint64_t(0);
    clearTail();
}

void BitArray::ClearAll() {
    for (auto& w : words) w = 0;
}

int BitArray::NumberSet() const {
    int n = 0;
    for (auto w : words) n += std::popcount(w);
    return n;
}

// Bits past the size stay clear so counts and comparisons need no masking.
void BitArray::clearTail() {
    if (size % 64 && !words.empty()) words.back() &= (std::uint64_t(1) << (size % 64)) - 1;
}
