#pragma once
// Render items: what an object hands the hardware viewport to draw in its place. A mesh's item
// holds its own copy of the mesh's triangles, as a vertex buffer would, so the viewport draws
// what the object had when it last asked for items.
#include <memory>
#include <vector>
#include "mesh.h"

class GraphicsWindow;

namespace MaxSDK::Graphics {

// What the host tells an object when it asks it to update its render items.
class UpdateDisplayContext {
public:
    TimeValue GetDisplayTime() const { return time; }
    TimeValue time = 0;
};

#if HOST_RELEASE >= 2013
// How Mesh::GenerateRenderItems makes the items; the 2012 release has no such context.
class GenerateMeshRenderItemsContext {
public:
    void GenerateDefaultContext(const UpdateDisplayContext& context) { time = context.GetDisplayTime(); }
    TimeValue time = 0;
};
#endif

class RenderItemHandle {
public:
    explicit RenderItemHandle(const Mesh& mesh) : mesh(std::make_shared<Mesh>(mesh)) {}
    // Shaded triangles in the window's fill colour.
    void Draw(GraphicsWindow* gw) const;

private:
    std::shared_ptr<Mesh> mesh;
};

class RenderItemHandleArray {
public:
    void AddRenderItem(const RenderItemHandle& item) { items.push_back(item); }
    void ClearAllRenderItems() { items.clear(); }
    size_t GetNumberOfRenderItems() const { return items.size(); }
    const RenderItemHandle& GetRenderItem(size_t i) const { return items[i]; }

private:
    std::vector<RenderItemHandle> items;
};

#if HOST_RELEASE == 2012
// The 2012 graphics driver's way to show a mesh: replaces the items with one that shows the mesh
// as it is now. The 2013 release moved this onto the mesh (Mesh::GenerateRenderItems).
void GenerateMeshRenderItems(Mesh& mesh, RenderItemHandleArray& items);
#endif

}  // namespace MaxSDK::Graphics
