/*
 * Builds and queries the mesher's point and triangle records: corner lookups walk the cycle a, b,
 * c, and points keep a bounded list of triangle indices.
 */
#include "builder/mesher_types.h"

namespace {

// A point's own growth registers only this many triangles; merging may fill the rest of the slots.
constexpr int kRegisteredIncidentLimit = 17;

}  // namespace

MesherPoint::MesherPoint(Point2 p) : position(p) {}

void MesherPoint::AddIncident(int triangle) {
    // Registrations past the limit are dropped without notice, leaving those triangles out of the
    // neighbour and label lookups that scan the list; the slots above 17 stay for merging.
    if (incidentCount >= kRegisteredIncidentLimit) return;
    incident[incidentCount++] = triangle;
}

MesherTriangle::MesherTriangle(int pa, int pb, int pc, int lab) : a(pa), b(pb), c(pc), label(lab) {}

int MesherTriangle::PrevCorner(int p) const {
    if (p == a) return c;
    if (p == b) return a;
    if (p == c) return b;
    return -1;
}

int MesherTriangle::NextCorner(int p) const {
    if (p == a) return b;
    if (p == b) return c;
    if (p == c) return a;
    return -1;
}

void MesherTriangle::ReplaceCorner(int oldCorner, int newCorner) {
    if (a == oldCorner) {
        a = newCorner;
    } else if (b == oldCorner) {
        b = newCorner;
    } else if (c == oldCorner) {
        c = newCorner;
    }
}
