#include "control_window.h"

void NotifyCommand(HWND control, WORD code) {
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

void NotifyParent(HWND control, UINT msg, WORD high) {
    SendMessageW(GetParent(control), msg, MAKEWPARAM(GetDlgCtrlID(control), high), reinterpret_cast<LPARAM>(control));
}
