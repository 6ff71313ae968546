#pragma once
// What the user does in the viewport while a pick mode runs, for the app and the tests. A click
// reaches the running mode as the host hands it a click: hit test, then pick on a hit.
#include "host_interface.h"
#include "point2.h"

// Frames the host's viewport on the scene as it stands, then finds the pixel over world point
// (x, y) of that top view; false when the point lies outside the view, where no click reaches it.
bool ViewportPixelAt(HostInterface& host, Point2 world, IPoint2& pixel);
// Left-clicks the pixel that ViewportPixelAt finds; whether the mode hit (never outside the view).
bool ClickViewportAt(HostInterface& host, Point2 world);
// A left click on pixel p of the host's viewport as it is framed now; whether the mode hit.
bool ClickViewport(HostInterface& host, IPoint2 p);
// The node picked by its name, as from the host's pick dialog; whether the mode took it. No node:
// no pick.
bool PickNodeByName(HostInterface& host, INode* node);
// A right click in the viewport.
void RightClickViewport(HostInterface& host);
