/*
 * Sends each script action where it lands: viewport actions go to the host's pick mode, answers go
 * to the ScriptedAnswers store, and every other action goes to a control found first by rollout
 * title, then by ID or caption. Before any input is injected or queued, a control action is
 * checked: the control must be enabled, its coordinates must fit 16 bits, and a drag needs a
 * spinner. After each action the message loop runs and the store reports any choice that opened
 * unanswered, so the failure lands on the line that caused it. RunUiScript stops at the first
 * failure.
 */
#include "ui_actions.h"

#include <climits>
#include <cstdlib>
#include "host_strings.h"
#include "input_injector.h"
#include "message_pump.h"
#include "ui_control_input.h"
#include "value_text.h"
#include "viewport_input.h"

namespace {

// Goes through the host's string type, so script names compare with window text as wide strings.
std::wstring Wide(const std::string& utf8) { return ToWide(ToMSTR(utf8)); }

std::wstring ClassOf(HWND w) {
    wchar_t name[64] = {};
    // GetClassNameW truncates to the buffer, so a name longer than 63 characters comes back cut
    // short.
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
    // The empty check is needed because strtol on "" stops at the terminator, which would look
    // like a full number. "12" is ID 12, while "12a" goes to the caption search.
    if (!name.empty() && *end == '\0') {
        // An ID that names no item goes straight to the error; captions are not tried.
        if (HWND w = GetDlgItem(rollout, static_cast<int>(id))) return w;
    } else {
        // Only direct children are searched, in z-order, and the first exact caption match wins;
        // captions over 255 characters are truncated before the comparison.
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
    // Without "at", the point is the centre of the client area: a 100 by 20 control is hit at 50,
    // 10.
    if (a.atPoint) return {a.x, a.y};
    RECT r;
    GetClientRect(control, &r);
    return {r.right / 2, r.bottom / 2};
}

// A mouse message carries the pointer's coordinates, in the window and on the screen, in 16 signed
// bits each: a point beyond them would reach the control somewhere else.
bool FitsMouseMessage(HWND control, POINT p, const UiAction& a, std::string& error) {
    POINT screen = p;
    // Both the client point and its screen position are checked: client x 32000 in a control at
    // screen x 1000 gives screen x 33000, which fails.
    ClientToScreen(control, &screen);
    const auto fits = [](LONG v) { return v >= SHRT_MIN && v <= SHRT_MAX; };
    if (fits(p.x) && fits(p.y) && fits(screen.x) && fits(screen.y)) return true;
    error = "the point " + std::to_string(p.x) + ", " + std::to_string(p.y) + " of \"" + a.control +
            "\" lies beyond the 16-bit coordinates of a mouse message";
    return false;
}

bool RunOnControl(HWND control, const UiAction& a, std::string& error) {
    if (!IsWindowEnabled(control)) {
        error = "\"" + a.control + "\" is disabled";
        return false;
    }
    const POINT p = PointIn(control, a);
    // Type and Choose work through the keyboard, so their point is not checked; Click, Wheel,
    // Drag, Press, Move and Release are.
    const bool mouse = a.kind != UiAction::Kind::Type && a.kind != UiAction::Kind::Choose;
    if (mouse && !FitsMouseMessage(control, p, a, error)) return false;
    // Only Click, RightClick and the queued Press, Move and Release pass these flags on; Wheel and
    // Drag ignore ctrl and shift.
    const WPARAM keys = (a.ctrl ? MK_CONTROL : 0) | (a.shift ? MK_SHIFT : 0);
    const std::wstring kind = ClassOf(control);
    switch (a.kind) {
    case UiAction::Kind::Click: InjectClick(control, p, keys); break;
    case UiAction::Kind::RightClick: InjectRightClick(control, p, keys); break;
    case UiAction::Kind::Wheel: InjectWheel(control, p, static_cast<short>(a.amount)); break;
    case UiAction::Kind::Type:
        if (!TypeIntoField(control, a, error)) return false;
        break;
    case UiAction::Kind::Drag: {
        if (kind != L"SpinnerControl") {
            error = "\"" + a.control + "\" is no spinner";
            return false;
        }
        // The drag goes upward by amount: from y 10 with amount 30 it ends at y -20, a point the
        // 16-bit check also covers.
        const POINT end{p.x, p.y - a.amount};
        if (!FitsMouseMessage(control, end, a, error)) return false;
        // Button down, a single move, then button up, so the spinner sees one jump rather than a
        // path.
        InjectMouseButton(control, p, WM_LBUTTONDOWN);
        InjectMouseMove(control, end, MK_LBUTTON);
        InjectMouseButton(control, end, WM_LBUTTONUP);
        break;
    }
    default:
        // Handles Press, Move, Release and Choose; any other kind that reaches this call succeeds
        // with no input.
        if (!QueueControlInput(control, a, p, keys, error)) return false;
    }
    PumpMessages();
    return true;
}

bool RunInViewport(HostInterface& host, const UiAction& a, std::string& error) {
    // A right-click in the viewport needs no pick mode, so it is handled before that check.
    if (a.kind == UiAction::Kind::RightClickViewport) {
        RightClickViewport(host);
        return true;
    }
    if (!host.GetCurPickMode()) {
        error = "no pick mode runs: press an \"Add\" button first";
        return false;
    }
    if (a.kind == UiAction::Kind::PickPoint) {
        IPoint2 pixel;
        // A world point that the top view does not show yields no pixel.
        if (!ViewportPixelAt(host, Point2(a.worldX, a.worldY), pixel)) {
            error = "the world point " + FloatText(a.worldX) + ", " + FloatText(a.worldY) + " lies outside the top view";
            return false;
        }
        ClickViewport(host, pixel);
        return true;
    }
    // Every remaining kind here is a node pick by name.
    INode* node = host.GetINodeByName(ToMSTR(a.text).c_str());
    if (!node) {
        error = "the scene has no node named \"" + a.text + "\"";
        return false;
    }
    PickNodeByName(host, node);
    return true;
}

}  // namespace

// Runs the message loop once more whatever the outcome, so a choice opened by the action's queued
// input comes up before the unanswered check.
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
    // Unanswered is called first so its note is cleared even when ok is already false; in that
    // case the earlier error is kept.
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
    // Reached only when every action succeeded; an answer still waiting here was given for a
    // choice that no action opened.
    return stage.answers.Unused(error);
}
