#include "ui_control_input.h"

#include <algorithm>
#include <charconv>
#include "custom_controls.h"
#include "host_strings.h"
#include "input_injector.h"
#include "message_pump.h"

namespace {

// The item by its index from 0 (digits) or its caption; -1 when the list has no such item.
int FindItem(HWND list, const std::string& item) {
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    int index = -1;
    const char* end = item.data() + item.size();
    if (auto [ptr, ec] = std::from_chars(item.data(), end, index); ec == std::errc() && ptr == end)
        return index >= 0 && index < count ? index : -1;
    const std::wstring caption = ToWide(ToMSTR(item));
    for (int i = 0; i < count; ++i) {
        std::wstring text(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        if (text.c_str() == caption) return i;
    }
    return -1;
}

// The user walks the list with the arrow keys to the item, as the keyboard lets one choose in a
// closed drop-down list: the list tells its dialog of every item it passes.
bool Choose(HWND list, const UiAction& a, std::string& error) {
    wchar_t kind[16] = {};
    GetClassNameW(list, kind, 16);
    if (std::wstring(kind) != L"ComboBox") {
        error = "\"" + a.control + "\" is no drop-down list";
        return false;
    }
    const int target = FindItem(list, a.text);
    if (target < 0) {
        error = "\"" + a.control + "\" has no item \"" + a.text + "\"";
        return false;
    }
    SetFocus(list);
    int at = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
    if (at < 0) {
        InjectKeyPress(VK_DOWN);
        at = 0;
    }
    for (; at < target; ++at) InjectKeyPress(VK_DOWN);
    for (; at > target; --at) InjectKeyPress(VK_UP);
    return true;
}

std::wstring FieldText(HWND field) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(std::max(GetWindowTextW(field, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

// Whether the host's edit field reads its text as a number, as the spinner linked to it would.
bool ReadsAsNumber(HWND field) {
    ICustEdit* edit = GetICustEdit(field);
    if (!edit) return false;
    BOOL valid = FALSE;
    edit->GetFloat(&valid);
    ReleaseICustEdit(edit);
    return valid;
}

}  // namespace

bool TypeIntoField(HWND field, const UiAction& a, std::string& error) {
    wchar_t name[16] = {};
    GetClassNameW(field, name, 16);
    if (const std::wstring kind = name; kind != L"CustEdit" && kind != L"EDIT") {
        error = "\"" + a.control + "\" is no edit field";
        return false;
    }
    const std::wstring typed = ToWide(ToMSTR(a.text));
    SetFocus(field);
    SetWindowTextW(field, L"");
    if (!InjectText(typed)) {
        error = "\"" + a.text + "\" cannot be typed on the keyboard";
        return false;
    }
    PumpMessages();
    const auto shows = [&] {
        std::string quoted = "\"";
        quoted += ToUtf8(ToMSTR(FieldText(field)));
        return quoted += '"';
    };
    if (FieldText(field) != typed) {
        error = "\"" + a.control + "\" shows " + shows() + " where \"" + a.text + "\" was typed";
        return false;
    }
    const bool number = ReadsAsNumber(field);
    InjectKeyPress(VK_RETURN);
    PumpMessages();
    // A field that Enter closed shows nothing that could be wrong.
    if (number || !IsWindow(field) || FieldText(field) == typed) return true;
    error = "\"" + a.control + "\" refused \"" + a.text + "\" and shows " + shows();
    return false;
}

bool QueueControlInput(HWND control, const UiAction& a, POINT p, WPARAM keys, std::string& error) {
    switch (a.kind) {
    case UiAction::Kind::Press: InjectMouseButton(control, p, WM_LBUTTONDOWN, keys); return true;
    case UiAction::Kind::Move: InjectMouseMove(control, p, keys); return true;
    case UiAction::Kind::Release: InjectMouseButton(control, p, WM_LBUTTONUP, keys); return true;
    case UiAction::Kind::Choose: return Choose(control, a, error);
    default: return true;
    }
}
