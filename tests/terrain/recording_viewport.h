#pragma once
// A top view, one pixel per unit, centred on the world origin, whose graphics window remembers
// every segment and triangle it was given with the colour and transform they came in. The base
// still projects and hit-tests them, so hit tests see what a viewport would.
#include <vector>

#include "graphics_window.h"
#include "view_exp.h"

namespace recording {

struct Segment {
    Point3 a, b;  // in object space
    Point3 color;
    Matrix3 tm;
};

class RecordingWindow : public GraphicsWindow {
public:
    RecordingWindow() {
        ViewProjection view;
        view.width = view.height = 400;
        SetView(view);
    }
    void segment(Point3* xyz, int vis) override {
        segments.push_back({xyz[0], xyz[1], getColor(LINE_COLOR), getTransform()});
        GraphicsWindow::segment(xyz, vis);
    }
    void triangle(Point3* xyz, Point3* rgb) override {
        ++triangles;
        fills.push_back(getColor(FILL_COLOR));
        GraphicsWindow::triangle(xyz, rgb);
    }
    void startSegments() override { ++batches; }

    std::vector<Segment> segments;
    int triangles = 0;
    std::vector<Point3> fills;  // the fill colour of each triangle
    int batches = 0;
};

class RecordingViewport : public ViewExp {
public:
    GraphicsWindow* getGW() override { return &gw; }
    // The part of the window the host would ask to have drawn again.
    void SetDamage(const RECT& rect) { damage = rect; }
    RecordingWindow gw;
};

}  // namespace recording
