#include "viewport_input.h"

#include <cmath>

bool ClickViewportAt(HostInterface& host, Point2 world) {
    host.FrameViewport();
    Point3 pixel;
    GraphicsWindow* gw = host.Viewport().getGW();
    gw->setTransform(Matrix3());
    gw->Project(Point3(world.x, world.y, 0.0f), pixel);
    return ClickViewport(host, IPoint2(static_cast<int>(std::floor(pixel.x)), static_cast<int>(std::floor(pixel.y))));
}

bool ClickViewport(HostInterface& host, IPoint2 p) {
    return host.PickModes().Click(&host, nullptr, &host.Viewport(), p);
}

bool PickNodeByName(HostInterface& host, INode* node) {
    return host.PickModes().PickByName(&host, &host.Viewport(), node);
}

void RightClickViewport(HostInterface& host) { host.PickModes().RightClick(&host, &host.Viewport()); }
