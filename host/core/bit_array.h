#pragma once
// A resizable array of bits, as the host keeps selections.
#include <cstdint>
#include <vector>

class BitArray {
public:
    BitArray() = default;
    explicit BitArray(int n) { SetSize(n); }

    int GetSize() const { return size; }
    // Resizes; with save the surviving bits keep their values, otherwise all are cleared.
    void SetSize(int n, int save = 0);
    void Set(int i) { words[i >> 6] |= bit(i); }
    void Set(int i, int value) { value ? Set(i) : Clear(i); }
    void Clear(int i) { words[i >> 6] &= ~bit(i); }
    void SetAll();
    void ClearAll();
    bool operator[](int i) const { return (words[i >> 6] & bit(i)) != 0; }
    int NumberSet() const;
    bool IsEmpty() const { return NumberSet() == 0; }
    bool operator==(const BitArray& o) const { return size == o.size && words == o.words; }

    const std::vector<std::uint64_t>& Words() const { return words; }

private:
    static std::uint64_t bit(int i) { return std::uint64_t(1) << (i & 63); }
    void clearTail();

    int size = 0;
    std::vector<std::uint64_t> words;
};
