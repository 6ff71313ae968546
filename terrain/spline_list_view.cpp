/*
 * Keeps the Splines list as its own array of rows, each holding a table entry and a selection
 * flag, and writes its adds and removals to pb_spline_node as well. Rebuild reads the table in
 * entry order, AddNode appends a row at the end and scrolls there, and RemoveSelected empties
 * entries and compacts the rows. The paint reads the nodes through CollectRows.
 */
#include "terrain/spline_list_view.h"

#include <algorithm>

#include "plugin/draw_helpers.h"
#include "terrain/list_row_text.h"

namespace {

constexpr int kPaintedRows = 10;

}  // namespace

SplineListView::SplineListView() : ListBoxView({15, kPaintedRows, kPaintedRows, {3, 4, 9, 13}}) {}

void SplineListView::Rebuild(IParamBlock2* pblock) {
    paramBlock = pblock;
    bool keep[kListSize] = {};
    // The selection carries over by entry, not by position: an entry that is still filled keeps
    // the flag its row had.
    for (int r = 0; r < rowCount; ++r) keep[rows[r].entry] = rows[r].selected;
    int n = 0;
    for (int i = 0; i < kListSize; ++i) {
        // Filled entries become rows in entry order with no gaps; for example, entries 0 and 3
        // filled give two rows, naming entry 0 and then entry 3.
        if (NodeAt(i)) rows[n++] = {keep[i], i};
    }
    UpdateScrollRange(n);
    Redraw();
}

void SplineListView::UpdateScrollRange(int rows) {
    rowCount = rows;
    SetRowRange(rows);
}

void SplineListView::ScrollToEnd() {
    // With 14 rows the bar goes to position 4, so the last ten rows fill the window; with ten or
    // fewer rows it stays at 0.
    SetScrollPos(window, SB_VERT, std::max(0, rowCount - kPaintedRows), TRUE);
}

void SplineListView::DropRow(int r) {
    std::copy(rows + r + 1, rows + rowCount, rows + r);
    --rowCount;
    // The anchor is a row position, so it moves up with the rows that follow the dropped one.
    if (anchor > r) --anchor;
}

void SplineListView::AddNode(INode* node) {
    if (!node) return;
    int free = FreeEntryFor(node);
    if (free == kListSize) return;
    paramBlock->SetValue(pb_spline_node, 0, node, free);
    // A row left behind by a node deleted from the scene would now name the entry twice.
    for (int r = 0; r < rowCount; ++r) {
        if (rows[r].entry == free) {
            DropRow(r);
            break;
        }
    }
    // The new row starts selected.
    rows[rowCount] = {true, free};
    UpdateScrollRange(rowCount + 1);
    ScrollToEnd();
    Redraw();
}

void SplineListView::RemoveSelected() {
    int kept = 0;
    for (int r = 0; r < rowCount; ++r) {
        if (rows[r].selected) {
            // The entry is set to null rather than taken out, so the rows that remain keep their
            // entry numbers.
            paramBlock->SetValue(pb_spline_node, 0, static_cast<INode*>(nullptr), rows[r].entry);
        } else {
            rows[kept++] = rows[r];
        }
    }
    UpdateScrollRange(kept);
    Redraw();
}

void SplineListView::ClearSelection() {
    for (int r = 0; r < rowCount; ++r) rows[r].selected = false;
}

void SplineListView::ClickRow(int row, bool shift, bool ctrl) {
    if (row < 0 || row >= rowCount) return;
    // Without Ctrl a click replaces the selection; with Ctrl it works on the existing one.
    if (!ctrl) ClearSelection();
    if (!shift) {
        anchor = row;
        // After the clear above, a plain click selects the row; with Ctrl it flips only that row.
        rows[row].selected = !rows[row].selected;
    } else if (anchor != -1) {
        // The anchor row may lie past the end after removals; only valid rows are toggled.
        int last = std::min(std::max(anchor, row), rowCount - 1);
        for (int r = std::min(anchor, row); r <= last; ++r) {
            // With Ctrl the anchor keeps the state its own click gave it. For example, anchor 2
            // and a Shift-click on row 5 without Ctrl clear the selection and then select rows 2
            // to 5.
            if (!(ctrl && r == anchor)) rows[r].selected = !rows[r].selected;
        }
    }
    NotifyParent();
}

int SplineListView::CollectRows(ShownRow (&shown)[kListSize]) const {
    // A row whose node left the scene keeps its place but is not painted.
    for (int r = 0; r < rowCount; ++r)
        shown[r] = {rows[r].entry, rows[r].selected, r == anchor, NodeAt(rows[r].entry)};
    return rowCount;
}

void SplineListView::DrawTexts(HDC hdc, const ShownRow& row, int top) const {
    DrawRowText(hdc, 11, top + 2, WideName(row.node->GetName()).c_str());
}
