#include "terrain/list_box_view.h"

#include <algorithm>

#include "core_interface.h"
#include "plugin/draw_helpers.h"

namespace {

constexpr COLORREF kBackground = 0xDCDCDC;
constexpr COLORREF kOutline = 0xFFFFFF;
constexpr COLORREF kFrame = 0xA0A0A0;
constexpr COLORREF kSelected = 0xDC9682;
constexpr COLORREF kAnchor = 0xC83200;
constexpr COLORREF kSelectedText = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

// A wheel notch of 120 scrolls two rows.
constexpr int kWheelPerRow = 48;
constexpr int kPageRows = 8;
// Rows start below the frame line.
constexpr int kTopMargin = 2;
constexpr int kRowLeft = 1;
constexpr int kRowRight = 130;

bool KeyDown(int left, int right) { return GetAsyncKeyState(left) != 0 || GetAsyncKeyState(right) != 0; }

}  // namespace

ListBoxView::~ListBoxView() {
    if (window && IsWindow(window) &&
        GetWindowLongPtrW(window, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this))
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

void ListBoxView::BindWindow(HWND hwnd) {
    window = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowScrollBar(hwnd, SB_VERT, TRUE);
}

void ListBoxView::SetRowRange(int rows) {
    SetScrollRange(window, SB_VERT, 0, std::max(0, rows - layout.keptAtEnd), FALSE);
}

int ListBoxView::FreeEntryFor(INode* node) const {
    int free = kListSize;
    for (int i = 0; i < kListSize; ++i) {
        INode* held = NodeAt(i);
        if (held == node) return kListSize;
        if (!held && free == kListSize) free = i;
    }
    return free;
}

void ListBoxView::Redraw() { InvalidateRect(window, nullptr, TRUE); }

void ListBoxView::Enable(bool on) { EnableWindow(window, on ? TRUE : FALSE); }

void ListBoxView::NotifyParent() {
    SendNotifyMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), 0), 0);
}

void ListBoxView::ScrollTo(int pos) {
    // The bar clamps the position to its range.
    SetScrollPos(window, SB_VERT, pos, TRUE);
    InvalidateRect(window, nullptr, TRUE);
}

LRESULT ListBoxView::HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        Paint(hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_VSCROLL: {
        int pos = GetScrollPos(window, SB_VERT);
        switch (LOWORD(wParam)) {
        case SB_LINEUP: ScrollTo(pos - 1); break;
        case SB_LINEDOWN: ScrollTo(pos + 1); break;
        case SB_PAGEUP: ScrollTo(pos - kPageRows); break;
        case SB_PAGEDOWN: ScrollTo(pos + kPageRows); break;
        case SB_THUMBTRACK: ScrollTo(HIWORD(wParam)); break;
        default: break;
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
        ScrollTo(GetScrollPos(window, SB_VERT) - GET_WHEEL_DELTA_WPARAM(wParam) / kWheelPerRow);
        return 0;
    case WM_LBUTTONDOWN: OnLeftButtonDown(lParam); return 0;
    case WM_LBUTTONUP: return 0;
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

void ListBoxView::OnLeftButtonDown(LPARAM lParam) {
    // The first reads only clear the keys' "pressed since the last query" state.
    for (int key : {VK_LCONTROL, VK_RCONTROL, VK_LSHIFT, VK_RSHIFT}) GetAsyncKeyState(key);
    int y = static_cast<short>(HIWORD(lParam));
    int row = (y - kTopMargin) / layout.height + GetScrollPos(window, SB_VERT);
    bool ctrl = KeyDown(VK_LCONTROL, VK_RCONTROL);
    bool shift = KeyDown(VK_LSHIFT, VK_RSHIFT);
    ClickRow(row, shift, ctrl);
    InvalidateRect(window, nullptr, TRUE);
}

void ListBoxView::Paint(HDC hdc) {
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(DC_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(DC_BRUSH));
    HGDIOBJ oldFont = SelectObject(hdc, GetCOREInterface()->GetAppHFont());

    RECT client;
    GetClientRect(window, &client);
    SetDCBrushColor(hdc, kBackground);
    SetDCPenColor(hdc, kOutline);
    Rectangle(hdc, 0, 0, client.right, client.bottom);
    SetDCPenColor(hdc, kFrame);
    MoveToEx(hdc, 0, client.bottom - 2, nullptr);
    LineTo(hdc, 0, 0);
    LineTo(hdc, client.right, 0);
    SetDCBrushColor(hdc, kSelected);
    SetDCPenColor(hdc, kSelected);
    SetBkColor(hdc, kBackground);

    ShownRow rows[kListSize];
    int count = CollectRows(rows);
    int first = std::max(0, GetScrollPos(window, SB_VERT));
    int last = std::min(count, first + layout.painted);
    for (int r = first; r < last; ++r) {
        const ShownRow& row = rows[r];
        if (!row.node) continue;
        int top = (r - first) * layout.height;
        COLORREF fill = row.selected ? kSelected : kBackground;
        SetTextColor(hdc, row.selected ? kSelectedText : kBlack);
        SetBkColor(hdc, fill);
        SetDCBrushColor(hdc, fill);
        SetDCPenColor(hdc, row.anchor ? kAnchor : kBackground);
        Rectangle(hdc, kRowLeft, top + 1, kRowRight, top + layout.height + 1);
        SetDCPenColor(hdc, kBlack);
        SetDCBrushColor(hdc, row.node->GetWireColor());
        Rectangle(hdc, layout.swatch.left, top + layout.swatch.top, layout.swatch.right,
                  top + layout.swatch.bottom);
        DrawTexts(hdc, row, top);
    }

    SelectObject(hdc, oldFont);
    SelectObject(hdc, oldBrush);
    SelectObject(hdc, oldPen);
}
