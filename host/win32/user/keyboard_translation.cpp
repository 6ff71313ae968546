// Keys to characters, as a US keyboard types them.
#include "input.h"
#include "keyboard_layout.h"
#include "messages.h"

wchar_t CharacterOfKey(int vk, bool shift) {
    static constexpr wchar_t shiftedDigits[] = L")!@#$%^&*(";
    // The virtual-key codes of letters equal their upper-case characters; without Shift, 'Q'
    // becomes 'q'.
    if (vk >= 'A' && vk <= 'Z') return static_cast<wchar_t>(shift ? vk : vk - 'A' + 'a');
    // The table is indexed by digit; '2' with Shift gives shiftedDigits[2], which is '@'.
    if (vk >= '0' && vk <= '9') return shift ? shiftedDigits[vk - '0'] : static_cast<wchar_t>(vk);
    // Numpad digits ignore Shift.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<wchar_t>('0' + vk - VK_NUMPAD0);
    switch (vk) {
    case VK_SPACE: return L' ';
    case VK_RETURN: return L'\r';
    case VK_BACK: return L'\b';
    case VK_TAB: return L'\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return L'*';
    case VK_ADD: return L'+';
    case VK_SUBTRACT: return L'-';
    case VK_DECIMAL: return L'.';
    case VK_DIVIDE: return L'/';
    case VK_OEM_PLUS: return shift ? L'+' : L'=';
    case VK_OEM_COMMA: return shift ? L'<' : L',';
    case VK_OEM_MINUS: return shift ? L'_' : L'-';
    case VK_OEM_PERIOD: return shift ? L'>' : L'.';
    default: return 0;
    }
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
    if (!lpMsg || lpMsg->message != WM_KEYDOWN) return FALSE;
    // Shift is read from the key state at the time of translation, which is the state of the last
    // input routed.
    const wchar_t c = CharacterOfKey(static_cast<int>(lpMsg->wParam), GetKeyState(VK_SHIFT) < 0);
    if (!c) return FALSE;
    // WM_CHAR is queued behind everything already posted and keeps the key message's lParam.
    return PostMessageW(lpMsg->hwnd, WM_CHAR, c, lpMsg->lParam);
}
