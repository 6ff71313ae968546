#pragma once
// The host's bitmaps: described by a BitmapInfo, made by the bitmap manager, written a row of
// 16-bit-per-channel pixels at a time. The stand-in keeps every bitmap in memory.
#include <vector>
#include <windows.h>
#include "host_types.h"

// One pixel of a 64-bit bitmap: each channel 0 to 65535.
struct BMM_Color_64 {
    WORD r = 0, g = 0, b = 0, a = 0;
};

// Bitmap types.
constexpr int BMM_TRUE_32 = 5;
constexpr int BMM_TRUE_64 = 6;

class BitmapInfo {
public:
    void SetName(const MCHAR* n) { name = n ? n : _M(""); }
    void SetWidth(WORD w) { width = w; }
    void SetHeight(WORD h) { height = h; }
    void SetType(int t) { type = t; }
    const MCHAR* Name() const { return name.c_str(); }
    WORD Width() const { return width; }
    WORD Height() const { return height; }
    int Type() const { return type; }

private:
    MSTR name;
    WORD width = 0, height = 0;
    int type = BMM_TRUE_64;
};

class Bitmap : public MaxHeapOperators {
public:
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    int Width() const { return width; }
    int Height() const { return height; }
    // Writes count pixels of row y from column x on; pixels beyond the row are dropped. Returns
    // 1 when the row exists, 0 otherwise.
    int PutPixels(int x, int y, int count, const BMM_Color_64* ptr);
    // Reads count pixels of row y from column x on; 0 when the row or the range does not exist.
    int GetPixels(int x, int y, int count, BMM_Color_64* ptr) const;
    void DeleteThis() { delete this; }

private:
    int width, height;
    std::vector<BMM_Color_64> pixels;
};

class BitmapManager {
public:
    // A new bitmap of the described size, every pixel zero; null for a size of 0.
    Bitmap* Create(BitmapInfo* bi);
};

extern BitmapManager* TheManager;
