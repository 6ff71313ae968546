/*
 * PolyLine and PolyShape keep their points and lines in a private vector and call sync after each
 * change, so the public count and pointer the host reads mirror the current storage.
 */
#include "poly_shape.h"

#include "mirrored_storage.h"

PolyLine& PolyLine::operator=(const PolyLine& o) {
    store = o.store;
    flags = o.flags;
    // pts is not copied from o; sync points it at this line's own copy.
    sync();
    return *this;
}

void PolyLine::sync() {
    MirrorStorage(store, pts, numPts);
}

void PolyLine::Init() {
    store.clear();
    flags = 0;
    sync();
}

void PolyLine::SetNumPts(int n, BOOL keep) {
    if (n < 0) return;
    ResizeStorage(store, n, keep);
    sync();
}

void PolyLine::Append(const PolyPt& pt) {
    store.push_back(pt);
    sync();
}

PolyShape& PolyShape::operator=(const PolyShape& o) {
    store = o.store;
    sync();
    return *this;
}

PolyShape& PolyShape::operator=(PolyShape&& o) noexcept {
    if (this == &o) return *this;
    store = std::move(o.store);
    // A moved-from vector is only valid, not surely empty; clearing it and syncing o leaves o a
    // real empty shape.
    o.store.clear();
    sync();
    o.sync();
    return *this;
}

void PolyShape::sync() {
    MirrorStorage(store, lines, numLines);
}

void PolyShape::NewShape() {
    store.clear();
    sync();
}

void PolyShape::SetNumLines(int n, BOOL keep) {
    if (n < 0) return;
    ResizeStorage(store, n, keep);
    sync();
}

PolyLine& PolyShape::NewLine() {
    store.emplace_back();
    sync();
    return store.back();
}

void PolyShape::Append(const PolyLine& line) {
    store.push_back(line);
    sync();
}
