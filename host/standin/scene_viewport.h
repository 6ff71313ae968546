#pragma once
// A viewport onto the whole scene: it frames every node by what the node's pipeline yields at the
// view's time (its world state, after every modifier), draws each through that object's Display
// (and, in the hardware viewport, its render items), then through the Display of each of the node's
// modifiers that the user is editing, and picks through that object's HitTest.
#include "pick_mode.h"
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
    // Hit tests every node that the filter (null: any) lets through at the window point and logs
    // the hits, closest first: by the hit's distance in pixels, then by its depth, then in the
    // scene's order. Returns the closest or null.
    INode* HitNodes(IPoint2 p, PickNodeCallback* filter = nullptr);

private:
    RasterWindow gw;
    INode* root;
    TimeValue time;
};
