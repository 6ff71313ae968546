// The "COMBOBOX" class as a drop-down list: a closed field that shows the selected item, and a list
// of the items that drops down below it, in a window of its own, while the user chooses.
#include <algorithm>
#include <string>
#include <vector>
#include "control_state.h"
#include "controls.h"
#include "system_classes.h"
#include "window_record.h"

namespace {

struct Item {
    std::wstring text;
    LPARAM data = 0;
};

struct ComboState : ControlBase {
    std::vector<Item> items;
    int selected = -1;
    HWND list = nullptr;  // the dropped-down list while it is open
    int listHeight = 0;   // what the window's creation asked for beyond the field
};

// Rows of the dropped-down list, and the closed field, in pixels.
constexpr int ItemHeight = 15;
constexpr int FieldHeight = 21;
// What the dropped-down list tells its combo box: the index chosen, or -1. A number the system keeps
// for itself, so that no application message can be taken for it.
constexpr UINT ListChose = 0x03F0;

// The closed field: a sunken white box with the selected item and the button that drops the list.
void PaintField(HWND hwnd, const ComboState& s) {
    const ControlPainter painter(hwnd, s, WM_CTLCOLORSTATIC);
    RECT r = painter.client;
    DrawEdge(painter.dc(), &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    FillRect(painter.dc(), &r, GetSysColorBrush(COLOR_WINDOW));
    const int button = GetSystemMetrics(SM_CXVSCROLL);
    RECT arrow{std::max(r.left, r.right - button), r.top, r.right, r.bottom};
    DrawEdge(painter.dc(), &arrow, s.list ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
    const int cx = (arrow.left + arrow.right) / 2, cy = (arrow.top + arrow.bottom) / 2;
    const POINT triangle[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
    const HRGN region = CreatePolygonRgn(triangle, 3, ALTERNATE);
    FillRgn(painter.dc(), region, GetSysColorBrush(COLOR_BTNTEXT));
    DeleteObject(region);
    if (s.selected < 0) return;
    RECT text{r.left + 2, r.top, arrow.left, r.bottom};
    if (GetFocus() == hwnd) {
        FillRect(painter.dc(), &text, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(painter.dc(), GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    text.left += 1;
    painter.Text(s.items[static_cast<std::size_t>(s.selected)].text, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The dropped list: one row an item, the selected one highlighted.
void PaintList(HWND list, const ComboState& s) {
    const ControlPainter painter(list, s, 0);
    FillRect(painter.dc(), &painter.client, GetSysColorBrush(COLOR_WINDOW));
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const RECT row{0, static_cast<LONG>(i) * ItemHeight, painter.client.right, static_cast<LONG>(i + 1) * ItemHeight};
        const bool selected = static_cast<int>(i) == s.selected;
        if (selected) FillRect(painter.dc(), &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(painter.dc(), GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        painter.Text(s.items[i].text, {row.left + 2, row.top, row.right, row.bottom}, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

LRESULT Count(const ComboState& s) { return static_cast<LRESULT>(s.items.size()); }

bool Valid(const ComboState& s, WPARAM index) { return index < s.items.size(); }

// Adding places the item in order when the list is sorted, or at the end; inserting puts it at the
// index asked for (-1: the end) even in a sorted list.
LRESULT Insert(HWND hwnd, ComboState& s, WPARAM at, LPARAM text, bool add) {
    Item item{text ? reinterpret_cast<const wchar_t*>(text) : L"", 0};
    auto position = s.items.end();
    if (add && (GetWindowLongW(hwnd, GWL_STYLE) & CBS_SORT))
        position = std::upper_bound(s.items.begin(), s.items.end(), item.text,
                                    [](const std::wstring& t, const Item& i) { return t < i.text; });
    else if (static_cast<int>(at) >= 0 && at <= s.items.size())
        position = s.items.begin() + static_cast<std::ptrdiff_t>(at);
    const auto index = position - s.items.begin();
    s.items.insert(position, std::move(item));
    if (s.selected >= index) ++s.selected;
    return index;
}

void Select(HWND hwnd, ComboState& s, int index) {
    s.selected = index;
    InvalidateRect(hwnd, nullptr, TRUE);
}

void CloseList(HWND hwnd, ComboState& s, bool chosen) {
    if (!s.list) return;
    const HWND list = s.list;
    s.list = nullptr;
    NotifyControlParent(hwnd, chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    DestroyWindow(list);
    NotifyControlParent(hwnd, CBN_CLOSEUP);
}

void OpenList(HWND hwnd, ComboState& s) {
    if (s.list) return;
    NotifyControlParent(hwnd, CBN_DROPDOWN);
    RECT field;
    GetWindowRect(hwnd, &field);
    const int height = std::max(s.listHeight, ItemHeight + 2);
    s.list = CreateWindowExW(0, L"ComboLBox", L"", WS_POPUP | WS_BORDER, field.left, field.bottom,
                             field.right - field.left, height, hwnd, nullptr, nullptr, nullptr);
    if (!s.list) return;
    ShowWindow(s.list, SW_SHOWNA);
    SetCapture(s.list);
}

// The user chose an item in the list, or clicked elsewhere (index -1) to close it.
void Choose(HWND hwnd, ComboState& s, int index) {
    const bool chosen = index >= 0 && Valid(s, static_cast<WPARAM>(index));
    if (chosen) {
        Select(hwnd, s, index);
        NotifyControlParent(hwnd, CBN_SELCHANGE);
    }
    CloseList(hwnd, s, chosen);
}

void Step(HWND hwnd, ComboState& s, int by) {
    if (s.items.empty()) return;
    const int next = std::clamp(s.selected + by, 0, static_cast<int>(s.items.size()) - 1);
    if (next == s.selected) return;
    Select(hwnd, s, next);
    NotifyControlParent(hwnd, CBN_SELCHANGE);
}

LRESULT CopyItem(const ComboState& s, WPARAM index, LPARAM buffer) {
    if (!Valid(s, index)) return CB_ERR;
    const std::wstring& text = s.items[index].text;
    if (auto* out = reinterpret_cast<wchar_t*>(buffer)) std::copy(text.c_str(), text.c_str() + text.size() + 1, out);
    return static_cast<LRESULT>(text.size());
}

}  // namespace

LRESULT CALLBACK ComboBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    ComboState* s = TrackControlState<ComboState>(hwnd, message);
    if (!s) return DefWindowProcW(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    if (HandleFontMessage(*s, hwnd, message, wParam, lParam, result)) return result;
    switch (message) {
    // The height a drop-down list is created with is its field's and its list's together.
    case WM_CREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        s->listHeight = std::max(cs->cy - FieldHeight, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, cs->cx, FieldHeight, SWP_NOMOVE | SWP_NOZORDER);
        return 0;
    }
    case WM_PAINT: PaintField(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case CB_ADDSTRING: return Insert(hwnd, *s, static_cast<WPARAM>(-1), lParam, true);
    case CB_INSERTSTRING: return Insert(hwnd, *s, wParam, lParam, false);
    case CB_DELETESTRING:
        if (!Valid(*s, wParam)) return CB_ERR;
        s->items.erase(s->items.begin() + static_cast<std::ptrdiff_t>(wParam));
        if (s->selected == static_cast<int>(wParam)) Select(hwnd, *s, -1);
        else if (s->selected > static_cast<int>(wParam)) --s->selected;
        return Count(*s);
    case CB_RESETCONTENT:
        s->items.clear();
        Select(hwnd, *s, -1);
        return CB_OKAY;
    case CB_GETCOUNT: return Count(*s);
    case CB_GETCURSEL: return s->selected;
    // An index outside the list clears the selection and answers CB_ERR, as -1 does.
    case CB_SETCURSEL:
        Select(hwnd, *s, Valid(*s, wParam) ? static_cast<int>(wParam) : -1);
        return s->selected >= 0 ? s->selected : CB_ERR;
    case CB_GETLBTEXT: return CopyItem(*s, wParam, lParam);
    case CB_GETLBTEXTLEN: return CopyItem(*s, wParam, 0);
    case CB_GETITEMDATA: return Valid(*s, wParam) ? s->items[wParam].data : CB_ERR;
    case CB_SETITEMDATA:
        if (!Valid(*s, wParam)) return CB_ERR;
        s->items[wParam].data = lParam;
        return CB_OKAY;
    case CB_SHOWDROPDOWN:
        if (wParam) OpenList(hwnd, *s);
        else CloseList(hwnd, *s, false);
        return TRUE;
    case CB_GETDROPPEDSTATE: return s->list ? TRUE : FALSE;
    // The field shows the selected item: its text is the window's text.
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        const std::wstring text = s->selected >= 0 ? s->items[static_cast<std::size_t>(s->selected)].text : L"";
        return message == WM_GETTEXTLENGTH ? static_cast<LRESULT>(text.size()) : CopyWindowText(text, wParam, lParam);
    }
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        OpenList(hwnd, *s);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP) Step(hwnd, *s, wParam == VK_DOWN ? 1 : -1);
        return 0;
    case ListChose: Choose(hwnd, *s, static_cast<int>(wParam)); return 0;
    case WM_DESTROY: CloseList(hwnd, *s, false); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// The dropped-down list holds the capture: a click on an item chooses it, a click anywhere else
// closes the list. It tells its combo box through a private message.
LRESULT CALLBACK ComboListWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        if (const ComboState* s = ControlState<ComboState>(GetParent(hwnd))) PaintList(hwnd, *s);
        return 0;
    }
    if (message != WM_LBUTTONDOWN) return DefWindowProcW(hwnd, message, wParam, lParam);
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    RECT client;
    GetClientRect(hwnd, &client);
    const int index = PtInRect(&client, p) ? p.y / ItemHeight : -1;
    ReleaseCapture();
    SendMessageW(GetParent(hwnd), ListChose, static_cast<WPARAM>(index), 0);
    return 0;
}
