#include "scene_viewport.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include "derived_object.h"
#include "display_manager.h"
#include "inode.h"

namespace {

constexpr COLORREF background = 0x00404040;

void ForEachNode(INode* node, const std::function<void(INode*)>& visit) {
    for (int i = 0; i < node->NumberOfChildren(); ++i) {
        INode* child = node->GetChildNode(i);
        if (child->GetObjectRef()) visit(child);
        ForEachNode(child, visit);
    }
}

// What the node shows at t: the result of its whole pipeline, world-space modifiers included, never
// the object below them. It lasts until the node is evaluated again, so it is asked for only once
// nothing else (a pick filter, say) will evaluate the node before it is used.
Object* ShownObject(INode* node, TimeValue t) { return node->EvalWorldState(t).obj; }

Box3 SceneBox(INode* root, TimeValue t, ViewExp* vpt) {
    Box3 scene;
    ForEachNode(root, [&](INode* node) {
        Object* obj = ShownObject(node, t);
        if (!obj) return;
        Box3 box;
        obj->GetWorldBoundBox(t, node, vpt, box);
        if (!box.IsEmpty()) scene += box;
    });
    if (scene.IsEmpty()) scene = Box3(Point3(-50, -50, 0), Point3(50, 50, 0));
    return scene;
}

// The node's modifiers, top of the world-space stack first, that the user is editing now.
void DisplayEditedModifiers(INode* node, TimeValue t, ViewExp* vpt) {
    for (Object* obj = node->GetObjOrWSMRef(); obj && IsDerivedObjectClass(obj->SuperClassID());) {
        auto* derived = static_cast<IDerivedObject*>(obj);
        for (int i = 0; i < derived->NumModifiers(); ++i) {
            Modifier* mod = derived->GetModifier(i);
            if (mod->TestAFlag(A_MOD_BEING_EDITED)) mod->Display(t, node, vpt, 0, derived->GetModContext(i));
        }
        obj = derived->GetObjRef();
    }
}

// World to camera for a camera at eye whose -z looks along dir, with world z up on the screen.
Matrix3 LookAlong(const Point3& eye, const Point3& dir) {
    Point3 back = (-dir).Normalize();
    Point3 right = (Point3(0, 0, 1) ^ back).Normalize();
    Point3 up = back ^ right;
    return Inverse(Matrix3(right, up, back, eye));
}

}  // namespace

SceneViewport::SceneViewport(ViewKind kind, int width, int height, INode* sceneRoot, TimeValue t)
    : root(sceneRoot), time(t) {
    ViewProjection view;
    view.width = width;
    view.height = height;
    gw.SetView(view);
    Box3 box = SceneBox(root, t, this);
    Point3 centre = box.Center(), size = box.Width();
    float across = std::max({size.x, size.y, size.z, 1.0f});
    switch (kind) {
    case ViewKind::Top:
        view.worldToCamera = TransMatrix(-centre);
        view.pixelsPerUnit = 0.9f * std::min(width / std::max(size.x, 1.0f), height / std::max(size.y, 1.0f));
        break;
    case ViewKind::Front:
        view.worldToCamera = LookAlong(centre - Point3(0.0f, across, 0.0f), Point3(0.0f, 1.0f, 0.0f));
        view.pixelsPerUnit = 0.9f * std::min(width / std::max(size.x, 1.0f), height / std::max(size.z, 1.0f));
        break;
    case ViewKind::Perspective:
        view.perspective = true;
        view.worldToCamera = LookAlong(centre + Point3(-1.0f, -1.5f, 1.0f) * across, Point3(1.0f, 1.5f, -1.0f));
        view.pixelsPerUnit = 1.0f;
        gw.setRndLimits(GW_FLAT);
        break;
    }
    gw.SetView(view);
}

void SceneViewport::Draw(bool hardware) {
    gw.Clear(background);
    MaxSDK::Graphics::GetIDisplayManager()->SetRetainedModeEnabled(hardware);
    ForEachNode(root, [&](INode* node) {
        Object* obj = ShownObject(node, time);
        if (!obj) return;
#if HOST_RELEASE >= 2012
        if (hardware && obj->UpdateDisplay(time, MaxSDK::Graphics::UpdateDisplayContext{time})) {
            gw.setTransform(node->GetObjTMAfterWSM(time));
            gw.setColor(FILL_COLOR, node->Mtls()->Kd);
            for (size_t i = 0; i < obj->GetRenderItems().GetNumberOfRenderItems(); ++i)
                obj->GetRenderItems().GetRenderItem(i).Draw(&gw);
        }
#endif
        obj->Display(time, node, this, 0);
        DisplayEditedModifiers(node, time, this);
    });
    MaxSDK::Graphics::GetIDisplayManager()->SetRetainedModeEnabled(false);
}

INode* SceneViewport::HitNodes(IPoint2 p, PickNodeCallback* filter) {
    struct Hit {
        DWORD distance;
        float depth;
        INode* node;
    };
    std::vector<Hit> found;
    ForEachNode(root, [&](INode* node) {
        if (filter && !filter->Filter(node)) return;
        Object* obj = ShownObject(node, time);
        if (!obj) return;
        // Each object logs its own hit or only reports it; the window keeps where it lay either way.
        ClearHitList();
        if (obj->HitTest(time, node, HITTYPE_POINT, 0, 0, &p, this))
            found.push_back({gw.getHitDistance(), gw.getHitDepth(), node});
    });
    std::stable_sort(found.begin(), found.end(), [](const Hit& a, const Hit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.depth < b.depth;
    });
    ClearHitList();
    for (const Hit& hit : found) LogHit(hit.node, nullptr, hit.distance, 0);
    return GetClosestHit();
}
