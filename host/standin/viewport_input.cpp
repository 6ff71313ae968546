/*
 * Turns world points, node names and right clicks into the input a running pick mode receives. A
 * world point is projected through the freshly framed host viewport to a pixel, and each action is
 * handed to the host's pick modes together with the host and its viewport.
 */
#include "viewport_input.h"

#include <cmath>

bool ViewportPixelAt(HostInterface& host, Point2 world, IPoint2& pixel) {
    // Framing first makes the pixel match the view of the scene as it stands now, not as it was
    // last framed.
    host.FrameViewport();
    Point3 projected;
    GraphicsWindow* gw = host.Viewport().getGW();
    gw->setTransform(Matrix3());
    gw->Project(Point3(world.x, world.y, 0.0f), projected);
    // Flooring rather than truncating keeps a point just left of or above the window at -1, which
    // is outside; truncation would turn -0.5 into 0 and count it as inside.
    const float x = std::floor(projected.x), y = std::floor(projected.y);
    // Asked this way round, a projection that is no number lies outside too.
    if (!(x >= 0.0f && x < static_cast<float>(gw->getWinSizeX()) && y >= 0.0f && y < static_cast<float>(gw->getWinSizeY())))
        return false;
    pixel = IPoint2(static_cast<int>(x), static_cast<int>(y));
    return true;
}

bool ClickViewportAt(HostInterface& host, Point2 world) {
    IPoint2 pixel;
    return ViewportPixelAt(host, world, pixel) && ClickViewport(host, pixel);
}

bool ClickViewport(HostInterface& host, IPoint2 p) {
    return host.PickModes().Click(&host, nullptr, &host.Viewport(), p);
}

bool PickNodeByName(HostInterface& host, INode* node) {
    return host.PickModes().PickByName(&host, &host.Viewport(), node);
}

void RightClickViewport(HostInterface& host) { host.PickModes().RightClick(&host, &host.Viewport()); }
