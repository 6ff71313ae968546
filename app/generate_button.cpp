#include "generate_button.h"

#include "class_directory.h"
#include "host_interface.h"
#include "host_text.h"
#include "windows.h"

namespace {

constexpr int kParametersDialog = 125;
constexpr int kGenerateButton = 253;

// The open rollout of the object's class built from the dialog, or null. The class descriptor is
// reached through its block descriptors, which name it as the descriptor that opens their maps.
IParamMap2* openRollout(Object* object, int dialog) {
    ClassDesc* cd = TheClassDirectory().Find(object->SuperClassID(), object->ClassID());
    if (!cd || cd->NumParamBlockDescs() == 0 || !cd->GetParamBlockDesc(0)) return nullptr;
    for (const auto& map : cd->GetParamBlockDesc(0)->cd->OpenMaps())
        if (map->GetDialogId() == dialog) return map.get();
    return nullptr;
}

}  // namespace

bool PressGenerateSurface(INode* node, std::string& error) {
    Object* object = node->GetObjectRef();
    IObjParam* ip = &TheHost();
    ip->SelectNode(node);
    object->BeginEditParams(ip, 0, nullptr);
    IParamMap2* map = openRollout(object, kParametersDialog);
    ParamMap2UserDlgProc* proc = map ? map->GetUserDlgProc() : nullptr;
    // Until the rollouts have windows, the click is the notification the button sends its rollout,
    // which the host hands to the rollout's dialog procedure.
    if (proc)
        proc->DlgProc(ip->GetTime(), map, nullptr, WM_COMMAND, MAKEWPARAM(kGenerateButton, BN_CLICKED), 0);
    else
        error = "node " + QuotedName(node) + " has no \"Parameters\" rollout with a Generate Surface button";
    object->EndEditParams(ip, 0, nullptr);
    return proc != nullptr;
}
