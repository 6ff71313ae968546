/*
 * Builds one platform at a time into two per-platform grids, cut and fill. Mesh faces are
 * rasterised onto grid nodes as plane heights, and a band around each triangle edge gets exact
 * slope heights from SlopeSegment. The lattice spreading then carries those slopes over the rest
 * of the grid, and MergeIntoEnvelopes folds the result into the shared upper and lower envelopes.
 * ApplyEnvelopes finally clamps a height grid and its ID grid against those envelopes. Every
 * method writes through the grid pointers, so Allocated() must be true before any of them is
 * called.
 */
#include "builder/platform_builder.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "builder/slope_segment.h"
#include "builder/slope_spread.h"
#include "builder/surface_builder.h"
#include "core_interface.h"
#include "no_throw.h"
#include "param_block2.h"
#include "terrain/land_params.h"
#include "tri_object.h"

namespace {

constexpr float kPi = 3.1415927f;
// Half-width, in grid units, of the band around each edge where EdgeSlopes writes exact slope
// heights before the spreading takes over.
constexpr float kBandHalfWidth = 3.0f;
constexpr int kTitleChars = 256;

// trunc(v) clamped to lo .. hi, safe for values far outside int.
int ClampTrunc(double v, int lo, int hi) {
    // The negated test sends NaN to lo as well: ClampTrunc(-0.5, 0, 10) is 0, ClampTrunc(3.7, 0,
    // 10) is 3, and 1e20 gives 10 without an out-of-range cast.
    if (!(v > lo)) return lo;
    if (v >= hi) return hi;
    return static_cast<int>(v);
}

// prefix + name into a buffer of kTitleChars wide characters, cut to fit with its terminator.
void FormatTitle(wchar_t (&title)[kTitleChars], const wchar_t* prefix, const MCHAR* name) {
    int n = 0;
    for (; *prefix && n < kTitleChars - 1; ++prefix) title[n++] = *prefix;
    for (; name && *name && n < kTitleChars - 1; ++name)
        title[n++] = static_cast<wchar_t>(static_cast<std::make_unsigned_t<MCHAR>>(*name));
    title[n] = L'\0';
}

// Tangent of the angle times the cell size, because x and y are in cells and heights are in world
// units: 45 degrees on 2-unit cells gives about 2 per grid unit.
float RiseOf(float degrees, float cell) { return std::tan(degrees / 180.0f * kPi) * cell; }

template <class T>
T* AllocateGrid(int N) {
    // The product is taken in size_t so N * N cannot overflow int; a null result is the failure
    // that Allocated() reports.
    return NewArrayNoThrow<T>(static_cast<size_t>(N) * static_cast<size_t>(N)).release();
}

float StepCost(int dx, int dy, float rise) {
    // The step's Euclidean length times the rise: step (1, 2) at rise 0.5 costs sqrt(5) * 0.5,
    // about 1.118, so the slope is the same per unit distance along every direction.
    return std::sqrt(static_cast<float>(dx * dx + dy * dy)) * rise;
}

}  // namespace

PlatformBuilder::PlatformBuilder(Point2 gridOrigin, float gridCell, int N, int baseId)
    : cell(gridCell), origin(gridOrigin), nodeCount(N) {
    upper = AllocateGrid<float>(N);
    lower = AllocateGrid<float>(N);
    upperIds = AllocateGrid<int>(N);
    lowerIds = AllocateGrid<int>(N);
    cut = AllocateGrid<float>(N);
    fill = AllocateGrid<float>(N);
    cutIds = AllocateGrid<int>(N);
    fillIds = AllocateGrid<int>(N);
    if (!Allocated()) return;
    const size_t count = static_cast<size_t>(N) * N;
    // Envelopes start open, with a ceiling of +1e30 and a floor of -1e30, so any platform value
    // inside that range wins the strict comparisons of the first merge.
    std::fill_n(upper, count, 1e30f);
    std::fill_n(lower, count, -1e30f);
    std::fill_n(upperIds, count, baseId);
    std::fill_n(lowerIds, count, baseId);
}

PlatformBuilder::~PlatformBuilder() {
    delete[] upper;
    delete[] lower;
    delete[] upperIds;
    delete[] lowerIds;
    delete[] cut;
    delete[] fill;
    delete[] cutIds;
    delete[] fillIds;
}

bool PlatformBuilder::Allocated() const {
    return upper && lower && upperIds && lowerIds && cut && fill && cutIds && fillIds;
}

bool PlatformBuilder::BuildPlatform(IParamBlock2* block, int i) {
    INode* node = block->GetINode(pb_platform_node, 0, i);
    if (!node) return false;

    Interface* ip = GetCOREInterface();
    wchar_t title[kTitleChars];
    FormatTitle(title, L"Platform Building: ", node->GetName());
    ip->ProgressStartW(title, TRUE, ProgressNoop, nullptr);

    const int platformId = block->GetInt(pb_platform_id, 0, i);
    // ResetPlatform clears the previous platform's grids. The rises are set before rasterising
    // because EdgeSlopes builds each SlopeSegment from them.
    ResetPlatform(block->GetInt(pb_slopeup_id, 0, i), block->GetInt(pb_slopedown_id, 0, i));
    upRise = RiseOf(block->GetFloat(pb_slope_up, 0, i), cell);
    downRise = RiseOf(block->GetFloat(pb_slope_down, 0, i), cell);

    const Matrix3 tm = node->GetObjectTM(0);
    const ObjectState os = node->EvalWorldState(0, TRUE);
    Object* converted = os.obj ? os.obj->ConvertToType(0, triObjectClassID) : nullptr;
    if (converted) {
        RasterizeMesh(static_cast<TriObject*>(converted)->GetMesh(), tm, platformId);
        // ConvertToType may return the object itself, so only a distinct converted copy is
        // deleted.
        if (converted != os.obj) converted->DeleteThis();
    }
    ip->ProgressEnd();

    FormatTitle(title, L"Slope Building: ", node->GetName());
    ip->ProgressStartW(title, TRUE, ProgressNoop, nullptr);
    // Spreading starts only once every face and band height is stamped, so all of them act as
    // sources. The merge after it is this platform's only contact with the envelopes.
    BuildSlopes();
    ip->ProgressEnd();

    MergeIntoEnvelopes();
    return true;
}

void PlatformBuilder::ResetPlatform(int upId, int downId) {
    const size_t count = static_cast<size_t>(nodeCount) * nodeCount;
    std::fill_n(cut, count, 1e30f);
    std::fill_n(fill, count, -1e30f);
    // Nodes reached only by a band or by the spreading keep these slope IDs; only face
    // rasterisation writes platformId.
    std::fill_n(cutIds, count, upId);
    std::fill_n(fillIds, count, downId);
}

void PlatformBuilder::MergeIntoEnvelopes() {
    const size_t count = static_cast<size_t>(nodeCount) * nodeCount;
    for (size_t k = 0; k < count; ++k) {
        // Both comparisons are strict, so on a tie the earlier platform's ID stays.
        if (cut[k] < upper[k]) {
            upper[k] = cut[k];
            upperIds[k] = cutIds[k];
        }
        if (fill[k] > lower[k]) {
            lower[k] = fill[k];
            lowerIds[k] = fillIds[k];
        }
    }
}

void PlatformBuilder::ApplyEnvelopes(float* heights, int* ids) const {
    const size_t count = static_cast<size_t>(nodeCount) * nodeCount;
    for (size_t k = 0; k < count; ++k) {
        // The ceiling is applied before the floor, so the floor wins a conflict: height 5 with
        // upper 3 and lower 4 ends at 4 with lowerIds.
        if (heights[k] > upper[k]) {
            heights[k] = upper[k];
            ids[k] = upperIds[k];
        }
        if (heights[k] < lower[k]) {
            heights[k] = lower[k];
            ids[k] = lowerIds[k];
        }
    }
}

void PlatformBuilder::RasterizeMesh(Mesh& mesh, const Matrix3& tm, int platformId) {
    Interface* ip = GetCOREInterface();
    const int faceCount = mesh.getNumFaces();
    int last = 0;
    for (int f = 0; f < faceCount; ++f) {
        // Computed in long long so f * 100 cannot overflow; with no faces the loop body, and its
        // division, never runs.
        const int percent = static_cast<int>(static_cast<long long>(f) * 100 / faceCount);
        if (percent != last) {
            ip->ProgressUpdate(percent, TRUE, nullptr);
            last = percent;
        }
        const Face& face = mesh.faces[f];
        RasterizeTriangle(mesh.getVert(face.v[0]) * tm, mesh.getVert(face.v[1]) * tm, mesh.getVert(face.v[2]) * tm,
                          platformId);
    }
}

void PlatformBuilder::RasterizeTriangle(Point3 p0, Point3 p1, Point3 p2, int platformId) {
    const float scale = 1.0f / cell;
    const float offX = -origin.x / cell;
    const float offY = -origin.y / cell;
    for (Point3* p : {&p0, &p1, &p2}) {
        p->x = p->x * scale + offX;
        p->y = p->y * scale + offY;
    }
    auto order = [](Point3& first, Point3& second) {
        if (second.y < first.y) std::swap(first, second);
    };
    // Three compare-swaps sort the vertices by y, leaving a lowest and c highest.
    order(p0, p1);
    order(p1, p2);
    order(p0, p1);
    const Point3& a = p0;
    const Point3& b = p1;
    const Point3& c = p2;

    // The edge bands are stamped even for a vertical face that the plane test below skips.
    EdgeSlopes(a, b);
    EdgeSlopes(b, c);
    EdgeSlopes(c, a);

    // From n . (p - a) = 0 the height is z = (a . n - n.x x - n.y y) / n.z, which gives gx, gy and
    // z0. A face with n.z zero has no such function.
    const Point3 n = (b - a) ^ (c - a);
    if (n.z == 0.0f) return;
    const float g = 1.0f / n.z;
    const float gx = -n.x * g;
    const float gy = -n.y * g;
    const float z0 = (a % n) * g;

    const int end = EndBound();
    // For y >= 0, trunc(y + 1) is the first row strictly above y. With a.y 1.2 and b.y 3.0 the
    // rows are 2 and 3, so a row exactly at a vertex goes to the span below it.
    const int ra = ClampTrunc(a.y + 1.0f, 0, end);
    const int rb = ClampTrunc(b.y + 1.0f, 0, end);
    const int rc = ClampTrunc(c.y + 1.0f, 0, end);
    // A zero-height edge divides by zero here. Its two row bounds are then equal, so its span is
    // empty and the infinite slope is never read.
    const float sab = (b.x - a.x) / (b.y - a.y);
    const float sbc = (c.x - b.x) / (c.y - b.y);
    const float sac = (c.x - a.x) / (c.y - a.y);

    auto edgeX = [](int iy, const Point3& from, float slope) {
        return std::trunc(static_cast<double>((static_cast<float>(iy) - from.y) * slope) + from.x + 1.0);
    };
    auto span = [&](int firstRow, int endRow, const Point3& from, float slope) {
        for (int iy = firstRow; iy < endRow; ++iy) {
            double l = edgeX(iy, from, slope);
            // The long edge a-c covers every row, while a-b serves the lower rows and b-c the
            // upper ones. The swap orders the two x values whichever side the long edge is on.
            double r = edgeX(iy, a, sac);
            if (l > r) std::swap(l, r);
            const int xl = ClampTrunc(l, 0, end);
            const int xr = ClampTrunc(r, 0, end);
            const float rowZ = z0 + static_cast<float>(iy) * gy;
            float* cutRow = cut + static_cast<size_t>(iy) * nodeCount;
            float* fillRow = fill + static_cast<size_t>(iy) * nodeCount;
            int* cutIdRow = cutIds + static_cast<size_t>(iy) * nodeCount;
            int* fillIdRow = fillIds + static_cast<size_t>(iy) * nodeCount;
            for (int ix = xl; ix < xr; ++ix) {
                const float z = rowZ + static_cast<float>(ix) * gx;
                if (cutRow[ix] > z) {
                    cutRow[ix] = z;
                    cutIdRow[ix] = platformId;
                }
                if (fillRow[ix] < z) {
                    fillRow[ix] = z;
                    fillIdRow[ix] = platformId;
                }
            }
        }
    };
    span(ra, rb, a, sab);
    span(rb, rc, b, sbc);
}

void PlatformBuilder::EdgeSlopes(const Point3& p, const Point3& q) {
    const SlopeSegment line(p, q, downRise, upRise);
    const int end = EndBound();
    const int row0 = ClampTrunc(std::min(p.y, q.y) - kBandHalfWidth + 1.0f, 0, end);
    const int row1 = ClampTrunc(std::max(p.y, q.y) + kBandHalfWidth + 1.0f, 0, end);
    const int col0 = ClampTrunc(std::min(p.x, q.x) - kBandHalfWidth + 1.0f, 0, end);
    const int col1 = ClampTrunc(std::max(p.x, q.x) + kBandHalfWidth + 1.0f, 0, end);
    const float dy = q.y - p.y;
    const float s = dy == 0.0f ? 0.0f : (q.x - p.x) / dy;
    // A perpendicular distance of 3 across an edge with dx/dy slope s spans 3 * sqrt(s^2 + 1)
    // along a row, about 4.24 at 45 degrees. A horizontal edge uses the whole box width.
    const float w = std::sqrt(s * s + 1.0f) * kBandHalfWidth;
    for (int iy = row0; iy < row1; ++iy) {
        int first = col0;
        int last = col1;
        if (dy != 0.0f) {
            const float xc = (static_cast<float>(iy) - p.y) * s + p.x;
            first = ClampTrunc(xc - w + 1.0f, col0, std::max(col0, col1));
            last = ClampTrunc(xc + w + 1.0f, std::min(col0, col1), col1);
        }
        float* cutRow = cut + static_cast<size_t>(iy) * nodeCount;
        float* fillRow = fill + static_cast<size_t>(iy) * nodeCount;
        for (int ix = first; ix < last; ++ix) {
            const Point2 at(static_cast<float>(ix), static_cast<float>(iy));
            const float fillZ = line.FillHeightAt(at);
            // Only heights are written here; IDs stay as ResetPlatform or a face left them.
            if (fillRow[ix] < fillZ) fillRow[ix] = fillZ;
            const float cutZ = line.CutHeightAt(at);
            if (cutRow[ix] > cutZ) cutRow[ix] = cutZ;
        }
    }
}

int PlatformBuilder::FillSteps(GridStep (&steps)[kStepSlots]) {
    int count = 0;
    for (int dy = -8; dy <= 8; ++dy) {
        for (int dx = -8; dx <= 8; ++dx) {
            if (dx * dx + dy * dy > 72) continue;
            bool shared = false;
            // Any common divisor of 2 or more drops the step. (0, 0) goes because every l divides
            // 0, (2, 4) goes as a repeat of (1, 2), and (0, 1) and (2, 3) stay.
            for (int l = 2; l <= 20 && !shared; ++l) shared = std::abs(dx) % l == 0 && std::abs(dy) % l == 0;
            if (!shared) steps[count++] = GridStep{dx, dy};
        }
    }
    return count;
}

void PlatformBuilder::BuildSlopes() {
    Interface* ip = GetCOREInterface();
    GridStep steps[kStepSlots];
    const int count = FillSteps(steps);
    for (int i = 0; i < count; ++i) {
        PropagateFill(fill, nodeCount, downRise, steps[i].dx, steps[i].dy);
        // 136 is the number of directions FillSteps yields, so progress runs up to about 99.6.
        ip->ProgressUpdate(static_cast<int>(i * 100.0 / 136), TRUE, nullptr);
        PropagateCut(cut, nodeCount, upRise, steps[i].dx, steps[i].dy);
        ip->ProgressUpdate(static_cast<int>((i + 0.5) * 100.0 / 136), TRUE, nullptr);
    }
}

void PlatformBuilder::PropagateFill(float* grid, int N, float rise, int dx, int dy) {
    SpreadFillAlongStep(grid, N, StepCost(dx, dy, rise), dx, dy);
}

void PlatformBuilder::PropagateCut(float* grid, int N, float rise, int dx, int dy) {
    SpreadCutAlongStep(grid, N, StepCost(dx, dy, rise), dx, dy);
}
