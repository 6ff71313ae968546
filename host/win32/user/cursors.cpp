#include "cursors.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr UINT_PTR systemCursors[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643, 32644, 32645, 32646, 32648, 32649};

// A system cursor's handle is its ID moved out of the range of resource names.
constexpr UINT_PTR HandleBase = 0x20000;

HCURSOR current = nullptr;

}  // namespace

HCURSOR WINAPI LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName) {
    const auto id = reinterpret_cast<UINT_PTR>(lpCursorName);
    if (hInstance || !IS_INTRESOURCE(lpCursorName) || std::find(std::begin(systemCursors), std::end(systemCursors), id) == std::end(systemCursors))
        return nullptr;
    return reinterpret_cast<HCURSOR>(HandleBase + id);
}

HCURSOR WINAPI SetCursor(HCURSOR hCursor) { return std::exchange(current, hCursor); }

HCURSOR WINAPI GetCursor() { return current; }
