/*
 * Implements the entry lists over a parameter block's node table and its parallel value tables,
 * all read and written at time 0 by entry index. Only entries that hold a node get a row, while
 * the selection flags and the anchor are kept per entry. Attach, AddNode and RemoveSelected each
 * end with UpdateScrollRange, Redraw and NotifyParent in that order, so the row count, the drawing
 * and the rollout's spinners follow the change.
 */
#include "terrain/entry_list_view.h"

#include <algorithm>
#include <utility>

template <class T> T EntryListView::Value(ParamID p, int entry) const {
    T value{};
    Interval valid = FOREVER;
    paramBlock->GetValue(p, 0, value, valid, entry);
    return value;
}

// These explicit instantiations let code outside this file read int and float entries through
// Value.
template int EntryListView::Value<int>(ParamID, int) const;
template float EntryListView::Value<float>(ParamID, int) const;

void EntryListView::Attach(HWND hwnd, IParamBlock2* pblock) {
    BindWindow(hwnd);
    paramBlock = pblock;
    std::fill(std::begin(selected), std::end(selected), false);
    UpdateScrollRange();
    Redraw();
    NotifyParent();
}

void EntryListView::UpdateScrollRange() {
    int rows = 0;
    for (int i = 0; i < kListSize; ++i) rows += NodeAt(i) != nullptr;
    SetRowRange(rows);
}

int EntryListView::EntryFromRow(int n) const {
    for (int i = 0; i < kListSize; ++i) {
        // Counts down over the entries that hold a node. With nodes in entries 1 and 3, row 0
        // gives 1, row 1 gives 3, and row 2 gives kListSize.
        if (NodeAt(i) && --n < 0) return i;
    }
    return kListSize;
}

int EntryListView::CollectRows(ShownRow (&rows)[kListSize]) const {
    int count = 0;
    for (int i = 0; i < kListSize; ++i) {
        if (INode* node = NodeAt(i)) rows[count++] = {i, selected[i], i == anchor, node};
    }
    return count;
}

void EntryListView::AddNode(INode* node) {
    if (!node || !Accepts(node)) return;
    int free = FreeEntryFor(node);
    // kListSize from FreeEntryFor means there is no entry for the node, and the node is not added.
    if (free == kListSize) return;
    // The entry's values stay: the new node takes them over.
    paramBlock->SetValue(nodeTable, 0, node, free);
    // The new entry joins the selection, and earlier flags stay set.
    selected[free] = true;
    UpdateScrollRange();
    Redraw();
    NotifyParent();
}

void EntryListView::RemoveSelected() {
    for (int i = 0; i < kListSize; ++i) {
        // Only the node is cleared; the flags stay, so the emptied entries remain selected holes
        // that SetSelectedValue still writes.
        if (selected[i]) paramBlock->SetValue(nodeTable, 0, static_cast<INode*>(nullptr), i);
    }
    UpdateScrollRange();
    Redraw();
    NotifyParent();
}

void EntryListView::ClearSelection() { std::fill(std::begin(selected), std::end(selected), false); }

void EntryListView::ClickRow(int row, bool shift, bool ctrl) {
    if (row < 0) return;
    int entry = EntryFromRow(row);
    if (entry == kListSize) return;
    // Without Ctrl the click replaces the selection, so the flips below select entries. With Ctrl
    // they flip flags in place.
    if (!ctrl) ClearSelection();
    // For example, with the anchor at entry 1, a plain Shift-click on entry 4's row clears
    // everything and then flips entries 1 through 4, selecting all four even if entry 2 is a hole.
    if (!shift) {
        anchor = entry;
        selected[entry] = !selected[entry];
    } else if (anchor != -1) {
        // Holes inside the range are flagged too; Ctrl leaves the anchor's own flag alone.
        for (int i = std::min(anchor, entry); i <= std::max(anchor, entry); ++i) {
            if (!(ctrl && i == anchor)) selected[i] = !selected[i];
        }
    }
    NotifyParent();
}

void EntryListView::SelectAlone(int entry) {
    ClearSelection();
    anchor = entry;
    selected[entry] = true;
    NotifyParent();
    Redraw();
}

void EntryListView::MoveSelected(int direction) {
    int a = anchor;
    if (a == -1 || !NodeAt(a)) return;
    int row = 0;
    // The anchor's row is the count of entries before it that hold a node.
    for (int i = 0; i < a; ++i) row += NodeAt(i) != nullptr;
    // Up from the top row moves nothing but still reduces the selection to the anchor alone. Down
    // from the last row finds kListSize below and leaves everything as it was.
    if (direction < 0 && row == 0) {
        SelectAlone(a);
        return;
    }
    int b = EntryFromRow(row + direction);
    if (b == kListSize) return;
    // For example, with nodes in entries 1 and 3, the anchor at 3 on row 1, and the direction up,
    // b is 1. The two entries trade node and values, and entry 1 becomes the only selected entry
    // and the anchor, so the selection follows the moved node.
    SwapEntries(a, b);
    SelectAlone(b);
}

template <class T> void EntryListView::SwapValue(ParamID p, int a, int b) {
    T atA = Value<T>(p, a);
    T atB = Value<T>(p, b);
    paramBlock->SetValue(p, 0, atB, a);
    paramBlock->SetValue(p, 0, atA, b);
}

void EntryListView::SwapEntries(int a, int b) {
    // Swaps the node first, then each value table by its declared type, so an entry's settings
    // move with its node.
    SwapValue<INode*>(nodeTable, a, b);
    for (const ValueParam& v : values) {
        if (v.isFloat) {
            SwapValue<float>(v.id, a, b);
        } else {
            SwapValue<int>(v.id, a, b);
        }
    }
}

template <class T> bool EntryListView::CommonValue(ParamID p, T& value) const {
    bool any = false;
    for (int i = 0; i < kListSize; ++i) {
        // Flagged holes are skipped here. For example, selected entries holding 2, 2 and 5 give
        // false. With no selected entry that holds a node, the result is also false and value is
        // left untouched.
        if (!selected[i] || !NodeAt(i)) continue;
        T v = Value<T>(p, i);
        if (!any) {
            value = v;
            any = true;
        } else if (v != value) {
            return false;
        }
    }
    return any;
}

template <class T> void EntryListView::WriteSelected(ParamID p, T value) {
    for (int i = 0; i < kListSize; ++i) {
        if (selected[i]) paramBlock->SetValue(p, 0, value, i);
    }
}

bool EntryListView::GetSelectedValue(ParamID p, int& value) const { return CommonValue(p, value); }
bool EntryListView::GetSelectedValue(ParamID p, float& value) const { return CommonValue(p, value); }
void EntryListView::SetSelectedValue(ParamID p, int value) { WriteSelected(p, value); }
void EntryListView::SetSelectedValue(ParamID p, float value) { WriteSelected(p, value); }
