#pragma once
// What the user does in the viewport while a pick mode runs, for the app and the tests. A click
// reaches the running mode as the host hands it a click: hit test, then pick on a hit.
#include "host_interface.h"

// A left click on the pixel over world point (x, y) of the top view; whether the mode hit.
bool ClickViewportAt(HostInterface& host, Point2 world);
// A left click on the node alone, wherever other nodes lie; whether the mode hit.
bool ClickNode(HostInterface& host, INode* node);
// A right click in the viewport.
void RightClickViewport(HostInterface& host);
