/*
 * Makes the command panel window and stacks rollout dialogs in it. Add and Delete change the
 * rollup list and then call layout, which recomputes every title bar rectangle and dialog position
 * and resizes the panel. PanelProc paints the title bars from those rectangles. Window creates the
 * panel on first use, and rollups and titles must stay the same length because paintTitles indexes
 * both with one counter.
 */
#include "command_panel.h"

#include <algorithm>
#include "host_strings.h"
#include "host_window_classes.h"

namespace {

constexpr int kMargin = 3;
constexpr int kTitleHeight = 16;
constexpr int kEmptyWidth = 170;

// The window's full size, frame included, as a rectangle at 0, 0, so right is its width and bottom
// its height.
RECT WindowSize(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {0, 0, r.right - r.left, r.bottom - r.top};
}

}  // namespace

void CommandPanel::RegisterWindowClass(HINSTANCE host) {
    RegisterHostWindowClass(host, ClassName, PanelProc, GetSysColorBrush(COLOR_BTNFACE));
}

HWND CommandPanel::Window() {
    if (!IsWindow(window)) {
        // A child when a parent was given, a popup otherwise; it starts kEmptyWidth wide and
        // kMargin tall until layout sizes it.
        const DWORD style = (parent ? WS_CHILD : WS_POPUP) | WS_VISIBLE | WS_CLIPCHILDREN;
        window = CreateWindowExW(0, ClassName, L"Command Panel", style, origin.x, origin.y, kEmptyWidth, kMargin, parent,
                                 nullptr, nullptr, this);
        // Dialogs made as children of an earlier panel window were destroyed with it, so the list
        // is emptied before laying out the new one.
        rollups.clear();
        layout();
    }
    return window;
}

HWND CommandPanel::Add(HINSTANCE hInst, LPCWSTR dlgTemplate, DLGPROC proc, std::wstring title, LPARAM param) {
    // Calling Window() here makes the panel first, so the dialog always has a parent.
    HWND dialog = CreateDialogParamW(hInst, dlgTemplate, Window(), proc, param);
    if (!dialog) return nullptr;
    rollups.push_back({dialog, std::move(title)});
    layout();
    ShowWindow(dialog, SW_SHOW);
    return dialog;
}

HWND CommandPanel::AddPage(HINSTANCE hInst, const MCHAR* dlgTemplate, DLGPROC proc, const MCHAR* title, LPARAM param) {
    // An integer resource ID passes through as is; a string is converted, and name keeps it alive
    // while the dialog is made.
    const std::wstring name = IS_INTRESOURCE(dlgTemplate) ? std::wstring() : ToWide(dlgTemplate);
    const LPCWSTR templateName = IS_INTRESOURCE(dlgTemplate) ? reinterpret_cast<LPCWSTR>(dlgTemplate) : name.c_str();
    return Add(hInst, templateName, proc, ToWide(title ? title : _M("")), param);
}

void CommandPanel::Delete(HWND rollup) {
    auto it = std::find_if(rollups.begin(), rollups.end(), [rollup](const Rollup& r) { return r.dialog == rollup; });
    if (it == rollups.end()) return;
    rollups.erase(it);
    DestroyWindow(rollup);
    layout();
}

RECT CommandPanel::TitleRect(std::size_t i) const { return titles[i]; }

void CommandPanel::layout() {
    int width = kEmptyWidth;
    // Width is the widest dialog plus a margin on each side, never below kEmptyWidth: a 200-pixel
    // dialog gives 206.
    for (const Rollup& r : rollups) width = std::max<int>(width, WindowSize(r.dialog).right + 2 * kMargin);
    titles.clear();
    int y = kMargin;
    // Each rollup takes a title row, then its dialog, then a margin: dialogs 100 and 50 tall give
    // a height of 3 + 16 + 100 + 3 + 16 + 50 + 3 = 191.
    for (const Rollup& r : rollups) {
        titles.push_back({kMargin, y, width - kMargin, y + kTitleHeight});
        y += kTitleHeight;
        SetWindowPos(r.dialog, nullptr, kMargin, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        y += WindowSize(r.dialog).bottom + kMargin;
    }
    MoveWindow(window, origin.x, origin.y, width, y, TRUE);
    // The whole panel is invalidated, since every title bar may have moved.
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT CALLBACK CommandPanel::PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* panel = WindowOwner<CommandPanel>(hwnd, msg, lParam);
    // Only WM_PAINT is handled, and only once the owning panel is known; everything else goes to
    // the default procedure.
    if (msg != WM_PAINT || !panel) return DefWindowProcW(hwnd, msg, wParam, lParam);
    panel->paintTitles();
    return 0;
}

void CommandPanel::paintTitles() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    const HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (std::size_t i = 0; i < rollups.size(); ++i) {
        RECT bar = titles[i];
        // BF_ADJUST shrinks bar to the area inside the edge, so the text is centred within the
        // raised border.
        DrawEdge(dc, &bar, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
        DrawTextW(dc, rollups[i].title.c_str(), -1, &bar, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The previous font goes back into the context before EndPaint releases it.
    SelectObject(dc, oldFont);
    EndPaint(window, &ps);
}
