#include "plugin/dll_main.h"

#include "edgemap/ramp_control_class_desc.h"
#include "plugin/module_state.h"
#include "terrain/list_view_class_desc.h"

namespace {

// The window classes of the rollouts' custom controls, one call per class in this order. A
// failed registration only leaves that control unusable, so its result is not looked at and the
// next class is still registered.
void RegisterControlClasses() {
    RegisterSplinesListBoxViewClass();
    RegisterPlatformListBoxViewClass();
    RegisterInsertListBoxViewClass();
    RegisterUVWMapListBoxViewClass();
    RegisterGradientRampClass();
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID) {
    if (fdwReason != DLL_PROCESS_ATTACH) return TRUE;
    SetModuleInstance(hinstDLL);
    DisableThreadLibraryCalls(hinstDLL);
    RegisterControlClasses();
    return TRUE;
}
