// Report program for choosing the surface builder's tuning constants: builds synthetic terrains
// (smooth hills, a ridge with a sharp crest, terraces with platforms) at several level counts and
// prints, per case, the size of the grown mesh, its smallest angles, how far it strays from the
// height grid, how sound it is, and the time of each build stage.
//   bench_builder_tuning [level ...]      (default: 6 8 10)
// The splines are 20 polylines of 200 points each.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/builder/contour_scene.h"
#include "tests/builder/mesh_coverage.h"
#include "builder/surface_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

// A terrain of the report: its guide splines over [0, size]^2 and whether it has platforms.
struct TerrainCase {
    const char* name;
    std::vector<synthetic::Polyline3> (*lines)(float size);
    bool closed;
    bool platforms;
};

std::vector<synthetic::Polyline3> HillProfiles(float size) { return synthetic::Profiles(synthetic::Hills(size), size, 20, 200); }
std::vector<synthetic::Polyline3> RidgeProfiles(float size) { return synthetic::Profiles(synthetic::Ridge(size), size, 20, 200); }
std::vector<synthetic::Polyline3> TerraceProfiles(float size) {
    return synthetic::Profiles(synthetic::Terraces(size), size, 20, 200);
}
std::vector<synthetic::Polyline3> Contours(float size) { return synthetic::HillContours(size, 20, 200); }

struct Figures {
    double minAngle = 180;
    double angle5 = 0;
    double maxDeviation = 0;
    int bad = 0;          // clockwise or degenerate triangles
    double uncovered = 0; // share of lattice points of the grid's square outside every triangle
    int holes = 0;        // of those, the ones away from the square's corners
};

double Angle(const Point2& at, const Point2& p, const Point2& q) {
    const double ax = p.x - at.x, ay = p.y - at.y, bx = q.x - at.x, by = q.y - at.y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    if (la == 0 || lb == 0) return 0;
    return std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0)) * 180.0 / 3.14159265358979;
}

Figures Measure(const SurfaceBuilder& b) {
    Figures f;
    std::vector<double> smallest;
    smallest.reserve(b.triangleCount);
    const float span = b.cell * static_cast<float>(b.nodeCount - 1);
    for (int t = 0; t < b.triangleCount; ++t) {
        const MesherTriangle& tri = b.triangles[t];
        const Point2 a = b.points[tri.a].position, c = b.points[tri.b].position, d = b.points[tri.c].position;
        if (!(synthetic::Cross(a, c, d) > 0)) ++f.bad;
        const double m = std::min({Angle(a, c, d), Angle(c, d, a), Angle(d, a, c)});
        smallest.push_back(m);
        const Point2 centroid = (a + c + d) / 3.0f;
        const Point2 q = centroid - b.origin;
        if (q.x < 0 || q.y < 0 || q.x > span || q.y > span) continue;
        const float linear = (b.HeightAt(a) + b.HeightAt(c) + b.HeightAt(d)) / 3.0f;
        f.maxDeviation = std::max(f.maxDeviation, static_cast<double>(std::fabs(b.HeightAt(centroid) - linear)));
    }
    std::sort(smallest.begin(), smallest.end());
    if (!smallest.empty()) {
        f.minAngle = smallest.front();
        f.angle5 = smallest[smallest.size() / 20];
    }
    const synthetic::Coverage coverage = synthetic::MeasureCoverage(b);
    f.uncovered = static_cast<double>(coverage.missed) / coverage.samples;
    f.holes = static_cast<int>(coverage.holes.size());
    return f;
}

// Seconds spent under each progress title; platform and slope stages are summed over platforms.
class StageClock {
public:
    StageClock() {
        TheHost().Progress().SetListener([this](const ProgressEvent& e) {
            if (e.kind == ProgressEvent::Start) {
                title = Stage(e.title);
                start = Clock::now();
            } else if (e.kind == ProgressEvent::End) {
                seconds[title] += std::chrono::duration<double>(Clock::now() - start).count();
            }
        });
    }
    ~StageClock() { TheHost().Progress().SetListener(nullptr); }

    std::map<std::string, double> seconds;

private:
    static std::string Stage(const MSTR& t) {
        std::string s(t.begin(), t.end());
        const size_t colon = s.find(':');
        return colon == std::string::npos ? s : s.substr(0, colon);
    }
    std::string title;
    Clock::time_point start;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) levels = {6, 8, 10};

    std::printf("constants: RefineFactor %g RefineOffset %g RingPointCount %g MetricDirectionCount %g "
                "CurvatureScale %g MixedCurvatureScale %g GapAngleLimit %g MaxLengthFactor %g "
                "SlopeLimitFactor %g EdgeShortenScale %g EdgeShortenOffset %g FanRoundingOffset %g\n",
                SurfaceBuilder::RefineFactor, SurfaceBuilder::RefineOffset, SurfaceBuilder::RingPointCount,
                SurfaceBuilder::MetricDirectionCount, SurfaceBuilder::CurvatureScale,
                SurfaceBuilder::MixedCurvatureScale, SurfaceBuilder::GapAngleLimit, SurfaceBuilder::MaxLengthFactor,
                SurfaceBuilder::SlopeLimitFactor, SurfaceBuilder::EdgeShortenScale,
                SurfaceBuilder::EdgeShortenOffset, SurfaceBuilder::FanRoundingOffset);
    std::printf("%-9s %3s %9s %9s %7s %7s %9s %5s %8s %5s %8s %8s %8s %8s %8s\n", "terrain", "lvl", "points",
                "triangles", "minAng", "p5Ang", "maxDev", "bad", "uncov%", "holes", "fit s", "platf s",
                "slope s", "metric s", "mesh s");
    const float size = 1000.0f;
    // Profiles of smooth hills, of a ridge with a sharp crest and of terraces with their platforms;
    // and closed contours of one hill with the same platforms.
    const TerrainCase cases[] = {{"hills", HillProfiles, false, false},
                                 {"ridge", RidgeProfiles, false, false},
                                 {"terraces", TerraceProfiles, false, true},
                                 {"contours", Contours, true, true}};
    for (const TerrainCase& c : cases) {
        for (int level : levels) {
            IParamBlock2* pb = synthetic::MakeScene(c.lines(size), c.closed,
                                                    c.platforms ? synthetic::TerracePlatforms(size)
                                                                : std::vector<synthetic::Platform>{},
                                                    level);
            SurfaceBuilder b;
            StageClock clock;
            if (!b.Build(pb)) {
                std::printf("%-9s %3d build failed\n", c.name, level);
                continue;
            }
            const Figures f = Measure(b);
            std::printf("%-9s %3d %9d %9d %7.2f %7.2f %9.4f %5d %8.4f %5d %8.3f %8.3f %8.3f %8.3f %8.3f\n",
                        c.name, level, b.pointCount, b.triangleCount, f.minAngle, f.angle5, f.maxDeviation, f.bad,
                        100.0 * f.uncovered, f.holes, clock.seconds["Surface Building"], clock.seconds["Platform Building"],
                        clock.seconds["Slope Building"], clock.seconds["Mesh Distortion Building"],
                        clock.seconds["Mesh Building"]);
            std::fflush(stdout);
        }
    }
    TheHost().ResetScene();
    return 0;
}
