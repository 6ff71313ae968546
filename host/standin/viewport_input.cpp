#include "viewport_input.h"

bool ClickViewportAt(HostInterface& host, Point2 world) {
    return host.PickModes().Click(&host, nullptr, &host.Viewport(), TopViewport::ToPixel(world));
}

bool ClickNode(HostInterface& host, INode* node) {
    const Box3 box = NodeWorldBox(node, host.GetTime());
    const Point3 centre = box.IsEmpty() ? Point3() : box.Center();
    host.Viewport().Aim(node);
    const bool hit = ClickViewportAt(host, {centre.x, centre.y});
    host.Viewport().Aim(nullptr);
    return hit;
}

void RightClickViewport(HostInterface& host) { host.PickModes().RightClick(&host, &host.Viewport()); }
