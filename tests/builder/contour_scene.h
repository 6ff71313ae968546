#pragma once
// Scenes for a whole surface build: guide splines and platform meshes as scene nodes, listed in a
// terrain object's parameter block, as a user would set them up.
#include <cmath>
#include <vector>

#include "synthetic_terrain.h"
#include "host_interface.h"
#include "spline_shape.h"
#include "terrain/land_object.h"
#include "terrain/land_object_desc.h"
#include "terrain/land_params.h"
#include "tri_object.h"

namespace synthetic {

using Polyline3 = std::vector<Point3>;

// A flat square platform top: its centre, half its side, its height and its material ID.
struct Platform {
    float x, y, half, top;
    int id;
};

// Makes a fresh scene of the splines and platforms and a terrain object listing them; returns the
// terrain's parameter block with the level count set. The scene owns everything.
inline IParamBlock2* MakeScene(const std::vector<Polyline3>& lines, bool closed,
                               const std::vector<Platform>& platforms, int levels) {
    HostInterface& host = TheHost();
    host.ResetScene();
    auto* land = static_cast<LandObject*>(GetLandObjectDesc()->Create(FALSE));
    host.CreateObjectNode(land);
    IParamBlock2* pb = land->ParamBlock();
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* shape = new SplineShape();
        PolyLine& line = shape->shape.NewLine();
        for (const Point3& p : lines[i]) line.Append(PolyPt(p));
        if (closed) line.Close();
        pb->SetValue(pb_spline_node, 0, host.CreateObjectNode(shape), static_cast<int>(i));
    }
    for (size_t i = 0; i < platforms.size(); ++i) {
        const Platform& p = platforms[i];
        auto* tri = new TriObject();
        Mesh& m = tri->GetMesh();
        m.setNumVerts(4);
        m.setVert(0, p.x - p.half, p.y - p.half, p.top);
        m.setVert(1, p.x + p.half, p.y - p.half, p.top);
        m.setVert(2, p.x + p.half, p.y + p.half, p.top);
        m.setVert(3, p.x - p.half, p.y + p.half, p.top);
        m.setNumFaces(2);
        m.faces[0].setVerts(0, 1, 2);
        m.faces[1].setVerts(0, 2, 3);
        const int entry = static_cast<int>(i);
        pb->SetValue(pb_platform_node, 0, host.CreateObjectNode(tri), entry);
        pb->SetValue(pb_platform_id, 0, p.id, entry);
    }
    pb->SetValue(pb_iterations, 0, levels);
    return pb;
}

// count closed contours of a round hill over [0, size]^2, each of points points: rings of growing
// radius with a gentle wobble, lower the farther out.
inline std::vector<Polyline3> HillContours(float size, int count, int points) {
    std::vector<Polyline3> lines;
    const float c = 0.5f * size;
    for (int k = 0; k < count; ++k) {
        const float r = 0.45f * size * static_cast<float>(k + 1) / static_cast<float>(count);
        const float h = 0.2f * size * (1.0f - static_cast<float>(k) / static_cast<float>(count));
        Polyline3 line;
        for (int j = 0; j < points; ++j) {
            const float a = 2.0f * 3.14159265f * static_cast<float>(j) / static_cast<float>(points);
            const float rr = r * (1.0f + 0.08f * std::sin(3.0f * a + static_cast<float>(k)));
            line.push_back(Point3(c + rr * std::cos(a), c + rr * std::sin(a), h));
        }
        lines.push_back(line);
    }
    return lines;
}

// count open profiles across [0, size]^2 along x, each of points points, heights from the function.
inline std::vector<Polyline3> Profiles(const HeightFunction& height, float size, int count, int points) {
    std::vector<Polyline3> lines;
    for (int k = 0; k < count; ++k) {
        const float y = size * (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
        Polyline3 line;
        for (int j = 0; j < points; ++j) {
            const float x = size * static_cast<float>(j) / static_cast<float>(points - 1);
            line.push_back(Point3(x, y, height(x, y)));
        }
        lines.push_back(line);
    }
    return lines;
}

// The three platforms of Terraces, with the IDs of TerraceIds.
inline std::vector<Platform> TerracePlatforms(float size) {
    return {{0.25f * size, 0.3f * size, 0.1f * size, 0.08f * size, 2},
            {0.7f * size, 0.35f * size, 0.08f * size, 0.15f * size, 3},
            {0.5f * size, 0.75f * size, 0.12f * size, 0.05f * size, 4}};
}

}  // namespace synthetic
