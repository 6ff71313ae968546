#pragma once
// A poly face's corner, edge or map-vertex indices. Up to three (a triangle, which is every face
// AddTri brings in) sit in the list itself and longer lists on the heap, so a mesh of many faces
// costs no allocation per face, and a face stays small, which keeps a sweep over all faces' flags
// short. The interface is the part of a vector the mesh code uses.
#include <algorithm>
#include <cstring>
#include <initializer_list>

class MNIndexList {
public:
    MNIndexList() = default;
    MNIndexList(std::initializer_list<int> items) { assign(items.begin(), items.end()); }
    MNIndexList(const MNIndexList& other) { assign(other.begin(), other.end()); }
    MNIndexList(MNIndexList&& other) noexcept { take(other); }
    MNIndexList& operator=(const MNIndexList& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    MNIndexList& operator=(MNIndexList&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    MNIndexList& operator=(std::initializer_list<int> items) {
        assign(items.begin(), items.end());
        return *this;
    }
    ~MNIndexList() { release(); }

    int size() const { return count; }
    bool empty() const { return count == 0; }
    int* data() { return onHeap() ? heap() : words; }
    const int* data() const { return onHeap() ? heap() : words; }
    int* begin() { return data(); }
    int* end() { return data() + count; }
    const int* begin() const { return data(); }
    const int* end() const { return data() + count; }
    int& operator[](int i) { return data()[i]; }
    const int& operator[](int i) const { return data()[i]; }

    void clear() { setCount(0); }
    // New items are 0, as a vector's.
    void resize(int n) {
        const int old = count;
        if (staysInPlace(n)) return fillInPlace(n, [&](int i) { return i < old ? words[i] : 0; });
        setCount(n);
        if (n > old) std::fill(data() + old, data() + n, 0);
    }
    void assign(int n, int value) {
        if (staysInPlace(n)) return fillInPlace(n, [&](int) { return value; });
        setCount(n);
        std::fill(data(), data() + n, value);
    }
    template <class It>
    void assign(It first, It last) {
        const int n = static_cast<int>(last - first);
        if (staysInPlace(n)) return fillInPlace(n, [&](int i) { return int(first[i]); });
        setCount(n);
        std::copy(first, last, data());
    }
    void push_back(int value) {
        setCount(count + 1);
        data()[count - 1] = value;
    }

    friend bool operator==(const MNIndexList& a, const MNIndexList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr int kLocal = 3;
    static_assert(sizeof(int*) <= 2 * sizeof(int), "a heap pointer fits the first two words");

    // The items are on the heap exactly while there are more than kLocal; the first words then hold
    // the pointer and the last word the capacity.
    bool onHeap() const { return count > kLocal; }
    // Whether n items fit where the items are now, in the list itself. Such a list is filled word by
    // word in a loop of fixed length: a general fill or copy of a few items costs a call, which
    // a sweep over a large mesh pays once a face.
    bool staysInPlace(int n) const { return n <= kLocal && !onHeap(); }
    // Makes the list n items long in place, item i taken from itemAt(i).
    template <class ItemAt>
    void fillInPlace(int n, ItemAt itemAt) {
        for (int i = 0; i < kLocal; ++i)
            if (i < n) words[i] = itemAt(i);
        count = n;
    }
    int* heap() const {
        int* p;
        std::memcpy(&p, words, sizeof p);
        return p;
    }
    int heapCapacity() const { return words[kLocal - 1]; }
    void setHeap(int* p, int capacity) {
        std::memcpy(words, &p, sizeof p);
        words[kLocal - 1] = capacity;
    }
    void release() {
        if (onHeap()) delete[] heap();
        count = 0;
    }
    void take(MNIndexList& other) {
        std::memcpy(words, other.words, sizeof words);
        count = other.count;
        other.count = 0;
    }
    // Sets the item count to n, keeping the first items that remain.
    void setCount(int n) {
        if (n <= kLocal) {
            if (onHeap()) {
                int* p = heap();
                std::copy(p, p + n, words);
                delete[] p;
            }
        } else if (!onHeap() || n > heapCapacity()) {
            const int capacity = std::max(n, 2 * count);
            int* p = new int[capacity];
            std::copy(data(), data() + std::min(count, n), p);
            if (onHeap()) delete[] heap();
            setHeap(p, capacity);
        }
        count = n;
    }

    int words[kLocal] = {0, 0, 0};
    int count = 0;
};
