// The hardware viewport's items for a mesh, made the way the host release offers: through the
// graphics driver's function in 2012, through the mesh itself from 2013 on.
#include <gtest/gtest.h>

#include "graphics_window.h"
#include "render_items.h"

#if HOST_RELEASE >= 2012
namespace {

using namespace MaxSDK::Graphics;

void Generate(Mesh& mesh, RenderItemHandleArray& items) {
#if HOST_RELEASE >= 2013
    GenerateMeshRenderItemsContext context;
    context.GenerateDefaultContext(UpdateDisplayContext{});
    mesh.GenerateRenderItems(items, context);
#else
    GenerateMeshRenderItems(mesh, items);
#endif
}

// Counts the triangles it is given to fill.
class CountingWindow : public GraphicsWindow {
public:
    int triangles = 0;

protected:
    void DrawTriangle(const Point3*) override { ++triangles; }
};

Mesh Fan(int faces) {
    Mesh mesh;
    mesh.setNumVerts(faces + 2);
    for (int v = 0; v < faces + 2; ++v) mesh.setVert(v, static_cast<float>(v), static_cast<float>(v * v), 0.0f);
    mesh.setNumFaces(faces);
    for (int f = 0; f < faces; ++f) mesh.faces[f].setVerts(0, f + 1, f + 2);
    return mesh;
}

TEST(MeshRenderItems, OneItemReplacesTheOldOnesAndKeepsTheMeshAsItWas) {
    RenderItemHandleArray items;
    Mesh first = Fan(3), second = Fan(2);
    Generate(first, items);
    Generate(second, items);
    ASSERT_EQ(items.GetNumberOfRenderItems(), 1u);
    second.setNumFaces(0);
    CountingWindow gw;
    ViewProjection view;
    view.width = view.height = 100;
    gw.SetView(view);
    items.GetRenderItem(0).Draw(&gw);
    EXPECT_EQ(gw.triangles, 2);
}

}  // namespace
#endif
