/*
 * Maps window pixels to world x and y for a top view at one world unit per pixel, with window y
 * pointing down world -y. Picks the nodes whose world bounding box covers the point, highest box
 * top first, or only the aimed node when one is set.
 */
#include "top_viewport.h"

#include <algorithm>
#include <cmath>
#include "inode.h"

// Takes the pixel's centre: pixel (3, 4) becomes (3.5, -4.5), and ToPixel floors that back to (3,
// 4).
Point2 TopViewport::ToWorld(IPoint2 p) {
    return {static_cast<float>(p.x) + 0.5f, -(static_cast<float>(p.y) + 0.5f)};
}

IPoint2 TopViewport::ToPixel(Point2 world) {
    return {static_cast<int>(std::floor(world.x)), static_cast<int>(std::floor(-world.y))};
}

// The bounding box of the node's evaluated object, deformed into world space by its object
// transform. It is empty when the node yields no object.
Box3 NodeWorldBox(INode* node, TimeValue t) {
    Box3 box;
    ObjectState os = node->EvalWorldState(t);
    if (!os.obj) return box;
    Matrix3 tm = node->GetObjectTM(t);
    os.obj->GetDeformBBox(t, box, &tm);
    return box;
}

INode* TopViewport::HitNodes(const std::vector<INode*>& nodes, IPoint2 p, PickNodeCallback* filter, TimeValue t) {
    ClearHitList();
    const Point2 at = ToWorld(p);
    std::vector<std::pair<float, INode*>> found;
    for (INode* node : nodes) {
        // When a node is aimed, it alone is considered and is taken without a box test, at depth
        // 0.
        if (aimed && node != aimed) continue;
        if (filter && !filter->Filter(node)) continue;
        if (aimed) {
            found.emplace_back(0.0f, node);
            continue;
        }
        const Box3 box = NodeWorldBox(node, t);
        if (box.IsEmpty()) continue;
        // Only x and y are tested; the box's top z orders the hits.
        if (at.x >= box.pmin.x && at.x <= box.pmax.x && at.y >= box.pmin.y && at.y <= box.pmax.y)
            found.emplace_back(box.pmax.z, node);
    }
    // Seen from above, the highest top is the nearest; ties keep the scene's order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& hit : found) hits.push_back(hit.second);
    return GetClosestHit();
}
