#include "view_command.h"

#include <iostream>
#include "file_checks.h"
#include "host_interface.h"
#include "inode.h"
#include "module_host.h"
#include "png_file.h"
#include "scene_file.h"
#include "scene_viewport.h"

namespace {

// Copies the view's pixels into the picture with their left edge at column left.
void Place(PixelBuffer& picture, const PixelBuffer& view, int left) {
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) picture.Set(left + x, y, view.At(x, y));
}

}  // namespace

int ViewScene(const AppOptions& options, const std::string& sceneFile, const std::string& png,
              const std::string& selected, bool hardware) {
    ModuleHost module;
    std::string error;
    if (!CheckCommandFiles({AppModulePath(options), sceneFile}, {png}, error) ||
        !LoadAppModule(options, module, error) || !LoadScene(sceneFile, error))
        return Fail(error);
    TheHost().ClearNodeSelection();
    if (!selected.empty()) {
        INode* node = FindSceneNode(selected, error);
        if (!node) return Fail(error);
        TheHost().SelectNode(node);
    }
    TimeValue t = TheHost().GetTime();
    // Each view is the size of the host's viewport, so a picture shows what a click would hit.
    constexpr int size = HostInterface::viewportSize;
    PixelBuffer picture;
    picture.Resize(2 * size, size, 0);
    SceneViewport top(ViewKind::Top, size, size, TheHost().GetRootNode(), t);
    top.Draw(hardware);
    Place(picture, top.Pixels(), 0);
    SceneViewport perspective(ViewKind::Perspective, size, size, TheHost().GetRootNode(), t);
    perspective.Draw(hardware);
    Place(picture, perspective.Pixels(), size);
    if (!WritePng(picture, png, error)) return Fail(error);
    std::cout << "wrote " << png << '\n';
    return 0;
}
