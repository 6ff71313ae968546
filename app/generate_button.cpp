#include "generate_button.h"

#include "class_directory.h"
#include "host_interface.h"
#include "host_text.h"
#include "input_injector.h"
#include "message_pump.h"
#include "param_map2.h"
#include "windows.h"

namespace {

constexpr int kGenerateButton = 253;
constexpr std::wstring_view kGenerateText = L"Generate Surface";

// The "Generate Surface" button among the object's open rollouts, or null. Other rollouts reuse
// the control ID for buttons of their own, so the caption tells the one a user would click.
HWND findGenerateButton(Object* object) {
    ClassDesc* cd = TheClassDirectory().Find(object->SuperClassID(), object->ClassID());
    if (!cd || cd->NumParamBlockDescs() == 0 || !cd->GetParamBlockDesc(0)) return nullptr;
    for (IParamMap2* map : cd->GetParamBlockDesc(0)->cd->OpenMaps()) {
        HWND button = GetDlgItem(map->GetHWnd(), kGenerateButton);
        wchar_t text[64] = {};
        if (button && GetWindowTextW(button, text, 64) > 0 && kGenerateText == text) return button;
    }
    return nullptr;
}

}  // namespace

bool PressGenerateSurface(INode* node, std::string& error) {
    Object* object = node->GetObjectRef();
    IObjParam* ip = &TheHost();
    ip->SelectNode(node);
    object->BeginEditParams(ip, 0, nullptr);
    PumpMessages();
    HWND button = findGenerateButton(object);
    if (button) {
        RECT r;
        GetClientRect(button, &r);
        InjectClick(button, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        PumpMessages();
    } else {
        error = "node " + QuotedName(node) + " has no \"Parameters\" rollout with a Generate Surface button";
    }
    object->EndEditParams(ip, 0, nullptr);
    PumpMessages();
    return button != nullptr;
}
