/*
 * Keeps each window created here in one process-wide table keyed by handle, and builds creation,
 * destruction, tree queries, window longs, enabling, showing and text on it. The table owns each
 * WindowRecord. FindWindowRecord hands out raw pointers that last only until the window is erased,
 * so code looks the record up again after every SendMessageW, since a procedure may destroy the
 * window. Creation inserts the record before any message goes out. Destruction marks the whole
 * subtree, sends WM_DESTROY top-down, then WM_NCDESTROY bottom-up, erasing each record right after
 * its own message.
 */
#include "window.h"

#include <algorithm>
#include <map>
#include <mutex>
#include "messages.h"
#include "window_record.h"

namespace {

// Guards only the table's containers and is never held while a message is sent. It is not
// recursive, so no function below calls another that takes it while holding it.
std::mutex tableLock;

// records owns every window; topLevel and each record's children list hold handles in creation
// order, which is the sibling order GetWindow reports.
struct WindowTable {
    std::map<HWND, std::unique_ptr<WindowRecord>> records;
    std::vector<HWND> topLevel;
    // Handles step by 4 from here (0x10004, then 0x10008), and the counter only grows, so a handle
    // is never reused.
    UINT_PTR lastHandle = 0x10000;
};

// Never destroyed: windows still open at exit belong to statics that may outlive this table.
WindowTable& Table() {
    static auto& table = *new WindowTable;
    return table;
}

// A top-level window without CW_USEDEFAULT-free coordinates lands here, at this size.
constexpr POINT DefaultPlace{40, 40};
constexpr SIZE DefaultSize{640, 480};

// Assigns the handle, links it into the parent's children for WS_CHILD or into the top-level list
// otherwise, then hands ownership to the map. The caller has already checked that the parent
// exists.
HWND Insert(std::unique_ptr<WindowRecord> record) {
    std::lock_guard lock(tableLock);
    WindowTable& table = Table();
    table.lastHandle += 4;
    const HWND handle = reinterpret_cast<HWND>(table.lastHandle);
    record->handle = handle;
    if (record->style & WS_CHILD) table.records.at(record->parent)->children.push_back(handle);
    else table.topLevel.push_back(handle);
    table.records.emplace(handle, std::move(record));
    return handle;
}

// Unlinks the window from its parent's list or the top-level list and frees it. Its children are
// left alone; SendNcDestroyAndFree erases them first. An unknown handle does nothing.
void Erase(HWND hwnd) {
    std::lock_guard lock(tableLock);
    WindowTable& table = Table();
    auto it = table.records.find(hwnd);
    if (it == table.records.end()) return;
    WindowRecord& w = *it->second;
    auto unlink = [hwnd](std::vector<HWND>& list) { std::erase(list, hwnd); };
    if (w.style & WS_CHILD) {
        if (auto parent = table.records.find(w.parent); parent != table.records.end()) unlink(parent->second->children);
    } else {
        unlink(table.topLevel);
    }
    table.records.erase(it);
}

// Flags the whole subtree, so a DestroyWindow on any of its windows from within their messages
// returns FALSE instead of starting a second destruction.
void MarkDestroying(WindowRecord& w) {
    w.destroying = true;
    for (HWND child : w.children)
        if (WindowRecord* c = FindWindowRecord(child)) MarkDestroying(*c);
}

// WM_DESTROY goes down the tree, parents first.
void SendDestroy(HWND hwnd) {
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    const WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return;
    // Iterates over a copy because a procedure may create or destroy children during WM_DESTROY,
    // and the record is found again after the message for the same reason.
    for (HWND child : std::vector<HWND>(w->children)) SendDestroy(child);
}

// WM_NCDESTROY comes up the tree, children first, and each window goes with its own message.
void SendNcDestroyAndFree(HWND hwnd) {
    const WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return;
    for (HWND child : std::vector<HWND>(w->children)) SendNcDestroyAndFree(child);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    // The window's pending input is dropped before its record goes, once its procedure has seen
    // WM_NCDESTROY.
    ForgetWindowInput(hwnd);
    Erase(hwnd);
}

// Climbs parent links only across WS_CHILD windows, so an owner is never part of an owned window's
// tree. True when hwnd is root itself; false for null.
bool IsInTree(HWND root, HWND hwnd) {
    for (HWND h = hwnd; h; h = GetParent(h)) {
        if (h == root) return true;
        const WindowRecord* w = FindWindowRecord(h);
        if (!w || !(w->style & WS_CHILD)) return false;
    }
    return false;
}

// The event goes in the low word and the child's ID in the high word, with the child's handle in
// lParam; top-level windows and WS_EX_NOPARENTNOTIFY children send nothing.
void NotifyParent(const WindowRecord& w, UINT event) {
    if (!(w.style & WS_CHILD) || (w.exStyle & WS_EX_NOPARENTNOTIFY)) return;
    SendMessageW(w.parent, WM_PARENTNOTIFY, MAKEWPARAM(event, w.id), reinterpret_cast<LPARAM>(w.handle));
}

}  // namespace

WindowRecord* FindWindowRecord(HWND hwnd) {
    std::lock_guard lock(tableLock);
    auto it = Table().records.find(hwnd);
    return it == Table().records.end() ? nullptr : it->second.get();
}

// Returns a copy, so callers can iterate while windows are created or destroyed.
std::vector<HWND> TopLevelWindows() {
    std::lock_guard lock(tableLock);
    return Table().topLevel;
}

HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                            int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                            LPVOID lpParam) {
    ATOM atom = 0;
    const WNDCLASSEXW* wndClass = FindClassForWindow(hInstance, lpClassName, atom);
    if (!wndClass) return nullptr;
    const bool child = dwStyle & WS_CHILD;
    // A child without a parent, or any window naming an unknown parent or owner, fails before
    // anything is created.
    if ((hWndParent || child) && !FindWindowRecord(hWndParent)) return nullptr;
    if (!child) {
        // CW_USEDEFAULT in X decides both X and Y, and in nWidth both sizes: X = CW_USEDEFAULT
        // with Y = 300 still places a top-level window at 40, 40.
        if (X == CW_USEDEFAULT) X = DefaultPlace.x, Y = DefaultPlace.y;
        if (nWidth == CW_USEDEFAULT) nWidth = DefaultSize.cx, nHeight = DefaultSize.cy;
    } else {
        // Children asking for defaults get 0, 0 and a zero size.
        if (X == CW_USEDEFAULT) X = Y = 0;
        if (nWidth == CW_USEDEFAULT) nWidth = nHeight = 0;
    }
    auto record = std::make_unique<WindowRecord>();
    record->atom = atom;
    record->wndClass = *wndClass;
    record->proc = wndClass->lpfnWndProc;
    record->instance = hInstance;
    // A window is shown only once it exists, through ShowWindow, as Windows does it.
    record->style = dwStyle & ~WS_VISIBLE;
    record->exStyle = dwExStyle;
    record->parent = hWndParent;
    // hMenu is the ID only for children; a top-level window's ID is 0.
    record->id = child ? reinterpret_cast<UINT_PTR>(hMenu) : 0;
    // Negative sizes clamp to 0: X 10 with nWidth -5 gives left and right both 10.
    record->rect = {X, Y, X + std::max(nWidth, 0), Y + std::max(nHeight, 0)};
    // Extra bytes start zeroed; a negative cbWndExtra gives none.
    record->extra.assign(static_cast<std::size_t>(std::max(wndClass->cbWndExtra, 0)), 0);
    const HWND hwnd = Insert(std::move(record));

    // The creation data carries the coordinates after defaults were applied and the style as
    // asked, WS_VISIBLE included.
    CREATESTRUCTW cs{lpParam, hInstance, hMenu, hWndParent, nHeight, nWidth, Y, X, static_cast<LONG>(dwStyle),
                     lpWindowName, lpClassName, dwExStyle};
    // A refusal here frees the window with WM_NCDESTROY alone; no WM_DESTROY is sent.
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        SendNcDestroyAndFree(hwnd);
        return nullptr;
    }
    WindowRecord* w = FindWindowRecord(hwnd);
    if (!w) return nullptr;
    RECT rect = w->rect;
    SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rect));
    // A -1 answer goes through the full DestroyWindow, so the procedure sees WM_DESTROY as well.
    if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!(w = FindWindowRecord(hwnd))) return nullptr;
    const SIZE client = ClientSize(*w);
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
    if (!(w = FindWindowRecord(hwnd))) return nullptr;
    const RECT area = ClientAreaInWindow(*w);
    // WM_MOVE carries the client area's top-left: the window rectangle's origin plus the client
    // area's offset inside it.
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left + area.left, w->rect.top + area.top));
    if (!(w = FindWindowRecord(hwnd))) return nullptr;
    NotifyParent(*w, WM_CREATE);
    // WS_VISIBLE was kept out of the record, so ShowWindow here sends WM_SHOWWINDOW and
    // invalidates the window.
    if (dwStyle & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    // Null if a procedure destroyed the window while it was being shown.
    return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
    WindowRecord* w = FindWindowRecord(hWnd);
    // FALSE for an unknown window or one whose destruction is already under way.
    if (!w || w->destroying) return FALSE;
    // Owned windows go first, as their owner could not be told about them afterwards.
    for (HWND other : TopLevelWindows())
        if (other != hWnd && GetParent(other) == hWnd && !(GetWindowLongW(other, GWL_STYLE) & WS_CHILD))
            DestroyWindow(other);
    // Checked again because destroying owned windows runs their procedures, which may have
    // destroyed this one.
    if (!(w = FindWindowRecord(hWnd)) || w->destroying) return FALSE;
    NotifyParent(*w, WM_DESTROY);
    if (!(w = FindWindowRecord(hWnd))) return FALSE;
    // Hiding first also takes the focus away from the subtree and sends WM_SHOWWINDOW while the
    // window is still whole.
    if (w->style & WS_VISIBLE) ShowWindow(hWnd, SW_HIDE);
    if (!(w = FindWindowRecord(hWnd))) return FALSE;
    MarkDestroying(*w);
    // Capture and focus leave the subtree before any WM_DESTROY, so no destroyed window keeps
    // them.
    if (IsInTree(hWnd, GetCapture())) ReleaseCapture();
    if (IsInTree(hWnd, GetFocus())) DropFocus();
    SendDestroy(hWnd);
    SendNcDestroyAndFree(hWnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) { return FindWindowRecord(hWnd) ? TRUE : FALSE; }

HWND WINAPI GetParent(HWND hWnd) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    return w ? w->parent : nullptr;
}

// A window is not its own child, and owned windows are not children because IsInTree stops at
// top-level windows.
BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd) { return hWnd != hWndParent && IsInTree(hWndParent, hWnd); }

// Only direct children are searched, in creation order, and the first match wins. The ID passes
// through UINT, so -1 is compared as 0xFFFFFFFF without sign extension.
HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem) {
    const WindowRecord* dialog = FindWindowRecord(hDlg);
    if (!dialog) return nullptr;
    for (HWND child : dialog->children)
        if (const WindowRecord* c = FindWindowRecord(child); c && c->id == static_cast<UINT_PTR>(static_cast<UINT>(nIDDlgItem)))
            return child;
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hWnd) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    // Top-level windows answer 0 whatever their stored ID.
    return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}

HWND WINAPI GetWindow(HWND hWnd, UINT uCmd) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    if (!w) return nullptr;
    // GW_CHILD is the first child in list order; GW_OWNER answers only for top-level windows,
    // whose parent field holds the owner.
    if (uCmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (uCmd == GW_OWNER) return w->style & WS_CHILD ? nullptr : w->parent;
    const WindowRecord* parent = w->style & WS_CHILD ? FindWindowRecord(w->parent) : nullptr;
    // A child's siblings are its parent's children; a top-level window's are the top-level list.
    const std::vector<HWND> siblings = parent ? parent->children : TopLevelWindows();
    auto it = std::find(siblings.begin(), siblings.end(), hWnd);
    switch (uCmd) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return it + 1 < siblings.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV: return it != siblings.begin() ? *(it - 1) : nullptr;
    default: return nullptr;
    }
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND hWnd, int nIndex) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    if (!w) return 0;
    if (nIndex >= 0) {
        LONG_PTR value = 0;
        // The index must leave room for a whole LONG_PTR: with 8 extra bytes and an 8-byte
        // LONG_PTR, index 0 reads and index 4 answers 0.
        if (static_cast<std::size_t>(nIndex) + sizeof value > w->extra.size()) return 0;
        std::copy_n(w->extra.data() + nIndex, sizeof value, reinterpret_cast<BYTE*>(&value));
        return value;
    }
    switch (nIndex) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent);
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    // Styles go through LONG, so a style with the top bit set comes back sign-extended.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
    default: return 0;
    }
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
    WindowRecord* w = FindWindowRecord(hWnd);
    if (!w) return 0;
    // The old value is read before any change and returned; an index out of range for the extra
    // bytes writes nothing and returns 0.
    const LONG_PTR old = GetWindowLongPtrW(hWnd, nIndex);
    if (nIndex >= 0) {
        if (static_cast<std::size_t>(nIndex) + sizeof dwNewLong > w->extra.size()) return 0;
        std::copy_n(reinterpret_cast<const BYTE*>(&dwNewLong), sizeof dwNewLong, w->extra.data() + nIndex);
        return old;
    }
    switch (nIndex) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(dwNewLong); break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(dwNewLong); break;
    case GWLP_ID: w->id = static_cast<UINT_PTR>(dwNewLong); break;
    // Visibility and the scroll bars change through their own calls, which keep the client area right.
    case GWL_STYLE:
        // A new style without WS_VISIBLE on a visible window leaves it visible; the scroll bar
        // bits likewise keep their current state.
        w->style = (static_cast<DWORD>(dwNewLong) & ~(WS_VISIBLE | WS_VSCROLL | WS_HSCROLL)) |
                   (w->style & (WS_VISIBLE | WS_VSCROLL | WS_HSCROLL));
        break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(dwNewLong); break;
    case GWLP_USERDATA: w->userData = dwNewLong; break;
    // Indexes not listed, GWLP_HWNDPARENT among them, change nothing and return 0.
    default: return 0;
    }
    return old;
}

LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    // Negative indexes go through the pointer-size path and are cut to LONG. Non-negative ones
    // read sizeof(LONG) bytes, so with 8 extra bytes index 4 works here where GetWindowLongPtrW
    // refuses it.
    if (!w || nIndex < 0) return static_cast<LONG>(GetWindowLongPtrW(hWnd, nIndex));
    LONG value = 0;
    if (static_cast<std::size_t>(nIndex) + sizeof value > w->extra.size()) return 0;
    std::copy_n(w->extra.data() + nIndex, sizeof value, reinterpret_cast<BYTE*>(&value));
    return value;
}

LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
    WindowRecord* w = FindWindowRecord(hWnd);
    // Same split as GetWindowLongW: only sizeof(LONG) bytes are written at a non-negative index.
    if (!w || nIndex < 0) return static_cast<LONG>(SetWindowLongPtrW(hWnd, nIndex, dwNewLong));
    const LONG old = GetWindowLongW(hWnd, nIndex);
    if (static_cast<std::size_t>(nIndex) + sizeof dwNewLong > w->extra.size()) return 0;
    std::copy_n(reinterpret_cast<const BYTE*>(&dwNewLong), sizeof dwNewLong, w->extra.data() + nIndex);
    return old;
}

int WINAPI GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    if (!w || !lpClassName || nMaxCount <= 0) return 0;
    const std::wstring_view name = w->wndClass.lpszClassName;
    // The name is cut to fit with its terminator: "Button" with nMaxCount 4 gives "But" and
    // returns 3.
    const auto count = std::min(name.size(), static_cast<std::size_t>(nMaxCount - 1));
    std::copy_n(name.data(), count, lpClassName);
    lpClassName[count] = 0;
    return static_cast<int>(count);
}

BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable) {
    WindowRecord* w = FindWindowRecord(hWnd);
    if (!w) return FALSE;
    const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    // Returns whether the window was disabled. When the state already matches, nothing changes and
    // no WM_ENABLE is sent.
    if (!wasDisabled == !!bEnable) return wasDisabled;
    if (bEnable) {
        w->style &= ~WS_DISABLED;
    } else {
        w->style |= WS_DISABLED;
        // A disabled subtree loses focus and capture before WM_ENABLE goes out.
        if (IsInTree(hWnd, GetFocus())) SetFocus(nullptr);
        if (IsInTree(hWnd, GetCapture())) ReleaseCapture();
    }
    SendMessageW(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hWnd) {
    const WindowRecord* w = FindWindowRecord(hWnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
    WindowRecord* w = FindWindowRecord(hWnd);
    if (!w) return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    // Every command other than SW_HIDE shows the window. The call returns the previous visibility.
    const bool show = nCmdShow != SW_HIDE;
    if (show == !!wasVisible) return wasVisible;
    // WM_SHOWWINDOW is sent before the style changes, and the window may be gone after it.
    SendMessageW(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if (!(w = FindWindowRecord(hWnd))) return wasVisible;
    if (show) {
        w->style |= WS_VISIBLE;
        InvalidateRect(hWnd, nullptr, TRUE);
    } else {
        w->style &= ~WS_VISIBLE;
        if (IsInTree(hWnd, GetFocus())) SetFocus(nullptr);
    }
    return wasVisible;
}

BOOL WINAPI IsWindowVisible(HWND hWnd) {
    // TRUE only when the window and each ancestor up to the first top-level one carry WS_VISIBLE;
    // a child whose parent is unknown is FALSE.
    for (const WindowRecord* w = FindWindowRecord(hWnd); w; w = FindWindowRecord(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (!(w->style & WS_CHILD)) return TRUE;
    }
    return FALSE;
}

BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
    if (!IsWindow(hWnd)) return FALSE;
    // The result is whatever the procedure answers to WM_SETTEXT.
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0) return 0;
    // Emptied first so that a procedure that writes nothing leaves an empty string; the count
    // returned is the procedure's answer.
    lpString[0] = 0;
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

int WINAPI GetWindowTextLengthW(HWND hWnd) { return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0)); }
