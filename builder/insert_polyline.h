#pragma once
// One polyline of one insert shape, in world x, y. The record owns its point array, taken from the
// host's heap with one default point per vertex.
#include <cstdint>
#include <new>
#include <utility>
#include "host_types.h"
#include "point2.h"

class InsertPolyline {
public:
    Point2* points = nullptr;
    int32_t count = 0;
    int32_t id = 0;       // 1-based material ID
    uint8_t closed = 0;
    uint8_t split = 0;    // cut the mesh along this polyline
    int32_t type = 0;     // 0 keep the faces inside, 1 set their ID, 2 cut them out

    InsertPolyline() : InsertPolyline(0, 0, 0, 0, 0) {}
    InsertPolyline(int32_t n, int32_t insertId, uint8_t isClosed, int32_t insertType, uint8_t isSplit)
        : count(n), id(insertId), closed(isClosed), split(isSplit), type(insertType) {
        if (count != 0) {
            void* raw = MaxHeapOperators::operator new[](sizeof(Point2) * static_cast<size_t>(count));
            points = static_cast<Point2*>(raw);
            for (int32_t i = 0; i < count; ++i) new (points + i) Point2();
        }
    }
    InsertPolyline(const InsertPolyline&) = delete;
    InsertPolyline& operator=(const InsertPolyline&) = delete;
    // A move hands the point array over, so each array keeps exactly one owner while the insert
    // list grows.
    InsertPolyline(InsertPolyline&& o) noexcept
        : points(std::exchange(o.points, nullptr)), count(std::exchange(o.count, 0)), id(o.id), closed(o.closed),
          split(o.split), type(o.type) {}
    InsertPolyline& operator=(InsertPolyline&& o) noexcept {
        if (this != &o) {
            this->~InsertPolyline();
            new (this) InsertPolyline(std::move(o));
        }
        return *this;
    }
    ~InsertPolyline() { MaxHeapOperators::operator delete[](points); }
};
