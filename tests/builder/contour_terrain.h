#pragma once
// A surveyed terrain as a user would hand it to the builder: closed contour lines of a known height
// field. Four round hills and a long ridge over a 1000 x 1000 square (peak about 330), cut at 30
// levels from 15 to 322.5 into 40 closed rings that together hold 100,001 points, every point placed
// on its contour of the analytic field. The field stays below the lowest level along the square's
// edge, so every contour closes inside it. Benchmarks and tests share it, so both build the same land.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "point3.h"

namespace contour_terrain {

constexpr double kSize = 1000.0;
constexpr int kLevels = 30;
constexpr double kLowest = 15.0;
constexpr double kHighest = 322.5;
constexpr int kTotalPoints = 100001;

struct Bump {
    double x, y, sigma, height;
};

// Round hills: centre, width and height.
constexpr Bump kHills[] = {
    {310, 330, 100, 180}, {690, 310, 95, 130}, {620, 680, 120, 330}, {270, 710, 80, 110}};
// The ridge: a segment from (ax, ay) to (bx, by) with a Gaussian cross-section, rounded at its ends.
constexpr double kRidgeAx = 180, kRidgeAy = 520, kRidgeBx = 820, kRidgeBy = 480;
constexpr double kRidgeSigma = 45, kRidgeHeight = 120;

inline double Gauss(double d2, double sigma) { return std::exp(-d2 / (2.0 * sigma * sigma)); }

inline double Height(double x, double y) {
    double h = 0.0;
    for (const Bump& b : kHills) h += b.height * Gauss((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y), b.sigma);
    const double ux = kRidgeBx - kRidgeAx, uy = kRidgeBy - kRidgeAy;
    const double t = std::clamp(((x - kRidgeAx) * ux + (y - kRidgeAy) * uy) / (ux * ux + uy * uy), 0.0, 1.0);
    const double dx = x - (kRidgeAx + t * ux), dy = y - (kRidgeAy + t * uy);
    return h + kRidgeHeight * Gauss(dx * dx + dy * dy, kRidgeSigma);
}

inline double Level(int k) { return kLowest + (kHighest - kLowest) * k / (kLevels - 1); }

struct Point {
    double x, y;
};
using Ring = std::vector<Point>;

// Moves p along the field's gradient onto the contour of that level (a few Newton steps; the
// gradient by central differences).
inline Point OntoContour(Point p, double level) {
    for (int i = 0; i < 8; ++i) {
        const double e = 1e-4;
        const double gx = (Height(p.x + e, p.y) - Height(p.x - e, p.y)) / (2 * e);
        const double gy = (Height(p.x, p.y + e) - Height(p.x, p.y - e)) / (2 * e);
        const double g2 = gx * gx + gy * gy;
        if (g2 == 0.0) break;
        const double f = (level - Height(p.x, p.y)) / g2;
        p = {p.x + f * gx, p.y + f * gy};
    }
    return p;
}

// The field sampled on a square lattice of cells x cells, which every level is traced over.
struct Lattice {
    int cells;
    double step;
    std::vector<double> v;

    explicit Lattice(int cellCount) : cells(cellCount), step(kSize / cellCount) {
        const int side = cells + 1;
        v.resize(static_cast<size_t>(side) * side);
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) v[j * side + i] = Height(i * step, j * step);
    }
    double At(int i, int j) const { return v[j * (cells + 1) + i]; }
};

// The closed contours of one level, traced cell by cell over the lattice (the cell's centre decides a
// saddle cell) and chained through the lattice edges they cross.
inline std::vector<Ring> TraceLevel(const Lattice& lattice, double level) {
    const int cells = lattice.cells;
    const double step = lattice.step;
    const int side = cells + 1;
    auto at = [&](int i, int j) { return lattice.At(i, j); };
    // Lattice edge ids: 2 * node for the edge along x from the node, 2 * node + 1 along y.
    auto crossing = [&](int i0, int j0, int i1, int j1) {
        const double a = at(i0, j0), b = at(i1, j1);
        const double t = (level - a) / (b - a);
        return Point{(i0 + t * (i1 - i0)) * step, (j0 + t * (j1 - j0)) * step};
    };
    std::unordered_map<long long, Point> where;
    std::unordered_map<long long, std::vector<long long>> links;
    auto link = [&](long long a, long long b) {
        links[a].push_back(b);
        links[b].push_back(a);
    };
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const long long n00 = j * side + i, n10 = n00 + 1, n01 = n00 + side;
            // Edges in the order bottom, right, top, left.
            const long long e[4] = {2 * n00, 2 * n10 + 1, 2 * n01, 2 * n00 + 1};
            const bool in[4] = {at(i, j) >= level, at(i + 1, j) >= level, at(i + 1, j + 1) >= level,
                                at(i, j + 1) >= level};
            std::vector<int> cut;
            for (int k = 0; k < 4; ++k)
                if (in[k] != in[(k + 1) % 4]) cut.push_back(k);
            if (cut.empty()) continue;
            const Point ends[4] = {crossing(i, j, i + 1, j), crossing(i + 1, j, i + 1, j + 1),
                                   crossing(i, j + 1, i + 1, j + 1), crossing(i, j, i, j + 1)};
            for (int k : cut) where[e[k]] = ends[k];
            if (cut.size() == 2) {
                link(e[cut[0]], e[cut[1]]);
            } else {
                const double centre = (at(i, j) + at(i + 1, j) + at(i + 1, j + 1) + at(i, j + 1)) / 4;
                // The higher corners join through the centre when it is high too.
                const bool joinHigh = (centre >= level) == in[0];
                if (joinHigh) {
                    link(e[0], e[3]);
                    link(e[1], e[2]);
                } else {
                    link(e[0], e[1]);
                    link(e[2], e[3]);
                }
            }
        }
    }
    std::vector<Ring> rings;
    std::unordered_map<long long, bool> used;
    for (const auto& [start, ignored] : links) {
        if (used[start]) continue;
        Ring ring;
        long long prev = -1, cur = start;
        while (!used[cur]) {
            used[cur] = true;
            ring.push_back(where[cur]);
            const std::vector<long long>& next = links[cur];
            const long long to = next[0] != prev ? next[0] : next[1];
            prev = cur;
            cur = to;
        }
        rings.push_back(ring);
    }
    // Hash order is not portable: rings go longest first, each starting at its lowest-leftmost point.
    for (Ring& r : rings) {
        auto first = std::min_element(r.begin(), r.end(),
                                      [](Point a, Point b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
        std::rotate(r.begin(), first, r.end());
    }
    std::sort(rings.begin(), rings.end(), [](const Ring& a, const Ring& b) {
        return a.size() > b.size() || (a.size() == b.size() && a[0].y < b[0].y);
    });
    return rings;
}

inline double RingLength(const Ring& r) {
    double length = 0.0;
    for (size_t i = 0; i < r.size(); ++i) {
        const Point a = r[i], b = r[(i + 1) % r.size()];
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    return length;
}

// count points at equal arc length along the closed ring, each moved onto the contour.
inline std::vector<Point3> Resample(const Ring& r, int count, double level) {
    const double length = RingLength(r);
    std::vector<Point3> out;
    size_t i = 0;
    double walked = 0.0;
    for (int k = 0; k < count; ++k) {
        const double target = length * k / count;
        double seg = std::hypot(r[(i + 1) % r.size()].x - r[i].x, r[(i + 1) % r.size()].y - r[i].y);
        while (walked + seg < target && i + 1 < r.size()) {
            walked += seg;
            ++i;
            seg = std::hypot(r[(i + 1) % r.size()].x - r[i].x, r[(i + 1) % r.size()].y - r[i].y);
        }
        const Point a = r[i], b = r[(i + 1) % r.size()];
        const double t = seg > 0.0 ? (target - walked) / seg : 0.0;
        const Point p = OntoContour({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}, level);
        out.push_back(Point3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(level)));
    }
    return out;
}

// Every ring of every level as a closed polyline, the points shared out by length (largest
// remainders take the points left over) so that they add up to kTotalPoints.
inline std::vector<std::vector<Point3>> Contours() {
    const Lattice lattice(500);
    std::vector<Ring> rings;
    std::vector<double> levels;
    for (int k = 0; k < kLevels; ++k)
        for (Ring& r : TraceLevel(lattice, Level(k))) {
            rings.push_back(std::move(r));
            levels.push_back(Level(k));
        }
    std::vector<double> lengths;
    double total = 0.0;
    for (const Ring& r : rings) total += lengths.emplace_back(RingLength(r));
    std::vector<int> counts(rings.size());
    std::vector<std::pair<double, size_t>> remainders;
    int given = 0;
    for (size_t i = 0; i < rings.size(); ++i) {
        const double share = kTotalPoints * lengths[i] / total;
        counts[i] = static_cast<int>(share);
        given += counts[i];
        remainders.push_back({share - counts[i], i});
    }
    std::sort(remainders.begin(), remainders.end(),
              [](auto a, auto b) { return a.first > b.first || (a.first == b.first && a.second < b.second); });
    for (int k = 0; given < kTotalPoints; ++k, ++given) ++counts[remainders[k].second];
    std::vector<std::vector<Point3>> lines;
    for (size_t i = 0; i < rings.size(); ++i) lines.push_back(Resample(rings[i], counts[i], levels[i]));
    return lines;
}

}  // namespace contour_terrain
