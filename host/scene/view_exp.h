#pragma once
// A viewport as a pick mode sees it: the nodes its last hit test found, the closest first.
#include <vector>
#include "host_types.h"

class INode;

class ViewExp {
public:
    virtual ~ViewExp() = default;

    // The hit nearest to the viewer of the last hit test, or null when it found none.
    INode* GetClosestHit() const { return hits.empty() ? nullptr : hits.front(); }
    int HitCount() const { return static_cast<int>(hits.size()); }
    INode* GetHit(int i) const { return hits[i]; }
    void ClearHitList() { hits.clear(); }

protected:
    // The nodes found, nearest to the viewer first.
    std::vector<INode*> hits;
};
