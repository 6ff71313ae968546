/*
 * Draws mesh render items as triangles and provides the entry points for each release that turn a
 * mesh's current state into a single item.
 */
#include "render_items.h"
#include "graphics_window.h"

namespace MaxSDK::Graphics {

void RenderItemHandle::Draw(GraphicsWindow* gw) const {
    for (int f = 0; f < mesh->getNumFaces(); ++f) {
        Point3 c[3];
        // Each face's three corner indices pick vertices from the item's copy of the mesh; no
        // vertex colours are passed.
        for (int k = 0; k < 3; ++k) c[k] = mesh->verts[mesh->faces[f].v[k]];
        gw->triangle(c, nullptr);
    }
}

#if HOST_RELEASE >= 2012
namespace {

void ShowMesh(const Mesh& mesh, RenderItemHandleArray& items) {
    // Clearing first means the array ends up holding exactly one item, the one for this mesh.
    items.ClearAllRenderItems();
    items.AddRenderItem(RenderItemHandle(mesh));
}

}  // namespace
#endif

#if HOST_RELEASE == 2012
void GenerateMeshRenderItems(Mesh& mesh, RenderItemHandleArray& items) { ShowMesh(mesh, items); }
#endif

}  // namespace MaxSDK::Graphics

#if HOST_RELEASE >= 2013
void Mesh::GenerateRenderItems(MaxSDK::Graphics::RenderItemHandleArray& items,
                               const MaxSDK::Graphics::GenerateMeshRenderItemsContext&) {
    MaxSDK::Graphics::ShowMesh(*this, items);
}
#endif
