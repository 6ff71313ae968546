#include "ui_actions.h"

#include <cstdlib>
#include "host_strings.h"
#include "input_injector.h"
#include "message_pump.h"
#include "ui_control_input.h"
#include "viewport_input.h"

namespace {

std::wstring Wide(const std::string& utf8) { return ToWide(ToMSTR(utf8)); }

std::wstring ClassOf(HWND w) {
    wchar_t name[64] = {};
    GetClassNameW(w, name, 64);
    return name;
}

HWND FindRollout(const UiStage& stage, const std::string& title, std::string& error) {
    for (const CommandPanel::Rollup& r : stage.rollouts())
        if (r.title == Wide(title)) return r.dialog;
    error = "no rollout is titled \"" + title + "\"";
    return nullptr;
}

// A control of the rollout by its ID (digits) or its caption.
HWND FindControl(HWND rollout, const std::string& name, std::string& error) {
    char* end = nullptr;
    const long id = std::strtol(name.c_str(), &end, 10);
    if (!name.empty() && *end == '\0') {
        if (HWND w = GetDlgItem(rollout, static_cast<int>(id))) return w;
    } else {
        for (HWND w = GetWindow(rollout, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            wchar_t caption[256] = {};
            GetWindowTextW(w, caption, 256);
            if (Wide(name) == caption) return w;
        }
    }
    error = "the rollout has no control \"" + name + "\"";
    return nullptr;
}

POINT PointIn(HWND control, const UiAction& a) {
    if (a.atPoint) return {a.x, a.y};
    RECT r;
    GetClientRect(control, &r);
    return {r.right / 2, r.bottom / 2};
}

bool RunOnControl(HWND control, const UiAction& a, std::string& error) {
    if (!IsWindowEnabled(control)) {
        error = "\"" + a.control + "\" is disabled";
        return false;
    }
    const POINT p = PointIn(control, a);
    const WPARAM keys = (a.ctrl ? MK_CONTROL : 0) | (a.shift ? MK_SHIFT : 0);
    const std::wstring kind = ClassOf(control);
    switch (a.kind) {
    case UiAction::Kind::Click: InjectClick(control, p, keys); break;
    case UiAction::Kind::RightClick: InjectRightClick(control, p, keys); break;
    case UiAction::Kind::Wheel: InjectWheel(control, p, static_cast<short>(a.amount)); break;
    case UiAction::Kind::Type:
        if (kind != L"CustEdit" && kind != L"EDIT") {
            error = "\"" + a.control + "\" is no edit field";
            return false;
        }
        SetFocus(control);
        SetWindowTextW(control, L"");
        if (!InjectText(Wide(a.text))) {
            error = "\"" + a.text + "\" cannot be typed on the keyboard";
            return false;
        }
        InjectKeyPress(VK_RETURN);
        break;
    case UiAction::Kind::Drag:
        if (kind != L"SpinnerControl") {
            error = "\"" + a.control + "\" is no spinner";
            return false;
        }
        InjectMouseButton(control, p, WM_LBUTTONDOWN);
        InjectMouseMove(control, {p.x, p.y - a.amount}, MK_LBUTTON);
        InjectMouseButton(control, {p.x, p.y - a.amount}, WM_LBUTTONUP);
        break;
    default:
        if (!QueueControlInput(control, a, p, keys, error)) return false;
    }
    PumpMessages();
    return true;
}

bool RunInViewport(HostInterface& host, const UiAction& a, std::string& error) {
    if (a.kind == UiAction::Kind::RightClickViewport) {
        RightClickViewport(host);
        return true;
    }
    if (!host.GetCurPickMode()) {
        error = "no pick mode runs: press an \"Add\" button first";
        return false;
    }
    if (a.kind == UiAction::Kind::PickPoint) {
        ClickViewportAt(host, Point2(a.worldX, a.worldY));
        return true;
    }
    INode* node = host.GetINodeByName(ToMSTR(a.text).c_str());
    if (!node) {
        error = "the scene has no node named \"" + a.text + "\"";
        return false;
    }
    PickNodeByName(host, node);
    return true;
}

}  // namespace

bool RunUiAction(UiStage& stage, const UiAction& action, std::string& error) {
    bool ok = false;
    switch (action.kind) {
    case UiAction::Kind::PickNode:
    case UiAction::Kind::PickPoint:
    case UiAction::Kind::RightClickViewport: ok = RunInViewport(stage.host, action, error); break;
    case UiAction::Kind::ColourAnswer:
    case UiAction::Kind::MapAnswer: ok = stage.answers.Give(action, error); break;
    default: {
        HWND rollout = FindRollout(stage, action.rollout, error);
        HWND control = rollout ? FindControl(rollout, action.control, error) : nullptr;
        ok = control && RunOnControl(control, action, error);
    }
    }
    PumpMessages();
    // Checked whatever came of the action, so that the next one starts with no choice pending.
    std::string unanswered;
    if (!stage.answers.Unanswered(unanswered) && ok) {
        error = unanswered;
        ok = false;
    }
    if (!ok) error = "script line " + std::to_string(action.line) + ": " + error;
    return ok;
}

bool RunUiScript(UiStage& stage, const std::vector<UiAction>& actions, std::string& error) {
    for (const UiAction& action : actions)
        if (!RunUiAction(stage, action, error)) return false;
    return stage.answers.Unused(error);
}
