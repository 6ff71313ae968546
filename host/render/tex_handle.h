#pragma once
// Viewport textures: a map turns an image into a device-independent bitmap and then into a
// handle the viewport draws with, through the maker the viewport hands it.
#include <windows.h>

class Bitmap;

class TexHandle {
public:
    virtual ~TexHandle() = default;
    virtual DWORD_PTR GetHandle() = 0;
    virtual void DeleteThis() = 0;
};

class TexHandleMaker {
public:
    virtual ~TexHandleMaker() = default;
    // The side in pixels of the square images the viewport wants.
    virtual int Size() = 0;
    // The bitmap as a DIB of Size() by Size() pixels (or its own width or height where forced);
    // the caller hands it to CreateHandle, which takes it over.
    virtual BITMAPINFO* BitmapToDIB(Bitmap* bm, int symflags, int extraFlags, BOOL forceW = 0, BOOL forceH = 0) = 0;
    // A handle for the DIB, which it takes over; null when none can be made.
    virtual TexHandle* CreateHandle(BITMAPINFO* bminf, int symflags = 0, int extraFlags = 0) = 0;
};
