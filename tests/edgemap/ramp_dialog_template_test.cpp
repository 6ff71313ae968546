#include <gtest/gtest.h>

#include "edgemap/ramp_control.h"
#include "edgemap/ramp_control_class_desc.h"
#include "host_window_classes.h"
#include "loader.h"
#include "message_pump.h"
#include "plugin/module_state.h"
#include "plugin/resource.h"

namespace {

// The texture map's rollout made from the library's own template, as the library registers its
// classes at load: every control class it names exists, and the ramp control in it edits a ramp.
TEST(RampDialogTemplate, MakesTheRampControlAtItsPlaceAndTheControlEditsTheRamp) {
    const HINSTANCE module = ModuleHandleOf(reinterpret_cast<const void*>(&RegisterGradientRampClass));
    const HINSTANCE saved = GetModuleInstance();
    SetModuleInstance(module);
    RegisterHostWindowClasses();
    RegisterGradientRampClass();
    // The rollout is a child window, as in the material editor's panel.
    const HWND panel = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 600, nullptr, nullptr, nullptr, nullptr);
    const HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(IDD_GRADIENT_EDGE), panel,
                                           [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
    ASSERT_NE(dialog, nullptr);
    const HWND window = GetDlgItem(dialog, IDC_RAMP);
    ASSERT_NE(window, nullptr);
    RECT expected{7, 24, 7 + 204, 24 + 25}, actual{};
    MapDialogRect(dialog, &expected);
    GetWindowRect(window, &actual);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.right - actual.left, expected.right - expected.left);

    GradientRamp ramp;
    auto* control = new IGradientRamp(window, &ramp);
    const int middle = (expected.right - expected.left) / 2;
    SendMessageW(window, WM_LBUTTONDOWN, 0, MAKELPARAM(middle, 5));
    EXPECT_EQ(ramp.FindMarkerByFlag(MARKER_SELECTED), &ramp.markers[1]);
    delete control;
    EXPECT_FALSE(IsWindow(window));
    DestroyWindow(panel);
    PumpMessages();
    SetModuleInstance(saved);
}

}  // namespace
