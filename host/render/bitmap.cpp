/*
 * Bitmap row access and creation: each bitmap keeps its pixels in one row-major vector, row y
 * starting at index y * width, and the one manager object is reached through TheManager.
 */
#include "bitmap.h"

#include <algorithm>

int Bitmap::PutPixels(int x, int y, int count, const BMM_Color_64* ptr) {
    if (y < 0 || y >= height || x < 0 || x >= width || count < 0) return 0;
    // A write running past the row is cut at the row's end: width 640, x 600, count 100 writes 40
    // pixels.
    const int n = std::min(count, width - x);
    std::copy(ptr, ptr + n, pixels.begin() + static_cast<std::size_t>(y) * width + x);
    return 1;
}

int Bitmap::GetPixels(int x, int y, int count, BMM_Color_64* ptr) const {
    // Unlike PutPixels, a read running past the row fails whole: x 600, count 100 in a 640-wide
    // row returns 0 and reads nothing.
    if (y < 0 || y >= height || x < 0 || count < 0 || x + count > width) return 0;
    auto from = pixels.begin() + static_cast<std::size_t>(y) * width + x;
    std::copy(from, from + count, ptr);
    return 1;
}

Bitmap* BitmapManager::Create(BitmapInfo* bi) {
    if (!bi || bi->Width() == 0 || bi->Height() == 0) return nullptr;
    return new (std::nothrow) Bitmap(bi->Width(), bi->Height());
}

namespace {
BitmapManager theManager;
}

BitmapManager* TheManager = &theManager;
