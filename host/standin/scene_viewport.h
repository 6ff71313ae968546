#pragma once
// A viewport onto the whole scene: it frames every node, draws each through its object's Display
// (and, in the hardware viewport, the object's render items), and picks through HitTest.
#include "raster_window.h"
#include "view_exp.h"

class INode;

enum class ViewKind { Top, Front, Perspective };

class SceneViewport : public ViewExp {
public:
    // A view of the given kind and size framing the scene's nodes at time t.
    SceneViewport(ViewKind kind, int width, int height, INode* root, TimeValue t);

    GraphicsWindow* getGW() override { return &gw; }
    const PixelBuffer& Pixels() const { return gw.Pixels(); }

    // Draws every node of the scene; hardware draws objects' render items for their meshes.
    void Draw(bool hardware);
    // The nodes under the window point, nearest first; the nearest or null.
    INode* Pick(IPoint2 p);

private:
    RasterWindow gw;
    INode* root;
    TimeValue time;
};
