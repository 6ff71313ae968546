#pragma once
// The host exposes its arrays as a raw pointer and a count; the stand-in keeps them in vectors
// and points the exposed pair at the storage after every change.
#include <vector>
#include <windows.h>

template <class T>
void MirrorStorage(std::vector<T>& store, T*& ptr, int& count) {
    count = static_cast<int>(store.size());
    ptr = store.empty() ? nullptr : store.data();
}

// Resizes; without keep every entry starts afresh.
template <class T>
void ResizeStorage(std::vector<T>& store, int n, BOOL keep) {
    if (!keep) store.clear();
    store.resize(n);
}
