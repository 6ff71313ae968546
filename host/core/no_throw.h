#pragma once
// Allocation that answers null instead of throwing: code the host calls back must not let an
// exception out, so a request that cannot be met, in the allocation or in the constructor it runs,
// is turned into an empty pointer for the caller to test.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// count default-initialised elements (plain data stays unset); null when they cannot be had.
template <class T>
std::unique_ptr<T[]> NewArrayNoThrow(std::size_t count) {
    try {
        return std::unique_ptr<T[]>(new T[count]);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// One object built from args; null when it cannot be had.
template <class T, class... Args>
std::unique_ptr<T> NewNoThrow(Args&&... args) {
    try {
        return std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Appends value to items; false, with items unchanged, when the room for it cannot be had.
template <class T>
bool AppendNoThrow(std::vector<T>& items, const T& value) {
    try {
        items.push_back(value);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
