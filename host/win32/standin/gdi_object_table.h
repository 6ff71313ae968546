#pragma once
// The objects behind GDI handles. A handle is the object's address, looked up in the table of
// live objects before use, so a stale or foreign handle is refused rather than followed.
#include <memory>
#include <vector>
#include "gdi/text.h"

struct GdiObject {
    virtual ~GdiObject() = default;
    bool stock = false;   // owned by the system: deleting it does nothing
    int selections = 0;   // how many device contexts hold it selected
};

struct GdiPen : GdiObject {
    bool null = false;
    bool dcColour = false;  // DC_PEN: draws in the device context's pen colour
    int width = 1;
    COLORREF colour = 0;
};

struct GdiBrush : GdiObject {
    bool hollow = false;
    bool dcColour = false;  // DC_BRUSH: paints in the device context's brush colour
    COLORREF colour = 0;
};

struct GdiFont : GdiObject {
    LOGFONTW logFont{};
};

// One row's run of pixels [x0, x1).
struct RegionSpan {
    int y, x0, x1;
};

struct GdiRegion : GdiObject {
    std::vector<RegionSpan> spans;  // by row, then by x; runs of one row never touch
};

// Takes the object into the table and gives its handle.
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObject> object);
// The live object of that handle, null for any other value.
GdiObject* FindGdiObject(HGDIOBJ handle);
// Ends a live object that is neither stock nor selected; false when it cannot.
bool RemoveGdiObject(HGDIOBJ handle);

template <class T>
T* FindGdiObjectOf(HGDIOBJ handle) {
    return dynamic_cast<T*>(FindGdiObject(handle));
}
