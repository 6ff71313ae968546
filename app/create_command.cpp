/*
 * Runs the create command. It parses the click and drag points, loads the module and scene, makes
 * an object of the class named Vendaro, and plays a mouse sequence into the object's creation
 * callback against a top viewport. The matrix the callback fills in becomes the new node's
 * transform. The scene is saved only when the callback answers CREATE_STOP.
 */
#include "create_command.h"

#include <cstdio>
#include <iostream>
#include "class_directory.h"
#include "create_mouse_callback.h"
#include "file_checks.h"
#include "host_interface.h"
#include "inode.h"
#include "module_host.h"
#include "scene_file.h"
#include "scene_viewport.h"

namespace {

bool ParsePoint(const std::string& text, IPoint2& p, std::string& error) {
    int x = 0, y = 0;
    char end = 0;
    // The %c must stay unmatched: "12,34" converts two values and passes, while "12,34x" converts
    // three and is rejected.
    if (std::sscanf(text.c_str(), "%d,%d%c", &x, &y, &end) != 2) {
        error = "\"" + text + "\" is not a window point X,Y";
        return false;
    }
    p = IPoint2(x, y);
    return true;
}

}  // namespace

int CreateByMouse(const AppOptions& options, const std::string& sceneFile, const std::string& outFile,
                  const std::string& click, const std::string& drag) {
    ModuleHost module;
    std::string error;
    IPoint2 down, up;
    if (!ParsePoint(click, down, error) || !ParsePoint(drag, up, error) ||
        !CheckCommandFiles({AppModulePath(options), sceneFile}, {outFile}, error) ||
        !LoadAppModule(options, module, error) || !LoadScene(sceneFile, error))
        return Fail(error);
    ClassDesc* cd = TheClassDirectory().FindByName(_M("Vendaro"), GEOMOBJECT_CLASS_ID);
    Object* obj = cd ? static_cast<Object*>(cd->Create(FALSE)) : nullptr;
    if (!obj) return Fail("the module offers no terrain object to create");
    TimeValue t = TheHost().GetTime();
    // The view frames the scene as it was before the new object shows in it.
    constexpr int size = HostInterface::viewportSize;
    SceneViewport top(ViewKind::Top, size, size, TheHost().GetRootNode(), t);
    INode* node = TheHost().CreateObjectNode(obj);
    CreateMouseCallBack* callback = obj->GetCreateMouseCallBack();
    if (!callback) return Fail("the terrain object offers no creation by mouse");
    Matrix3 mat;
    // The sequence a drag produces: hover and press at the click, then move to the drag point and
    // press there. The count passed after the message goes from 0 to 1 with the second point.
    callback->proc(&top, MOUSE_FREEMOVE, 0, 0, down, mat);
    callback->proc(&top, MOUSE_POINT, 0, 0, down, mat);
    callback->proc(&top, MOUSE_MOVE, 1, 0, up, mat);
    int result = callback->proc(&top, MOUSE_POINT, 1, 0, up, mat);
    // The node takes the callback's matrix even when creation did not stop, but in that case the
    // scene is not saved.
    node->SetNodeTM(t, mat);
    if (result != CREATE_STOP) return Fail("the object did not finish its creation");
    if (!SaveScene(outFile, error)) return Fail(error);
    Point3 at = mat.GetTrans();
    std::cout << "placed a terrain object at (" << at.x << ", " << at.y << ", " << at.z << "), saved " << outFile
              << '\n';
    return 0;
}
