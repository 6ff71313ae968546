#pragma once
// The Splines list window. It keeps its own row list: built from the node table when the rollout
// opens, then kept in step by its own adds and removals only, so a new spline shows last even when
// it fills an entry before others. Selection and anchor belong to rows.
#include "terrain/list_box_view.h"

class SplineListView : public ListBoxView {
public:
    SplineListView();

    void Attach(HWND hwnd) { BindWindow(hwnd); }
    void Rebuild(IParamBlock2* pblock);
    void UpdateScrollRange(int rows);
    void ScrollToEnd();

    void AddNode(INode* node) override;
    void RemoveSelected() override;
    void ClearSelection() override;
    void ClickRow(int row, bool shift, bool ctrl) override;

protected:
    int CollectRows(ShownRow (&shown)[kListSize]) const override;
    void DrawTexts(HDC hdc, const ShownRow& row, int top) const override;
    ParamID NodeTable() const override { return pb_spline_node; }

private:
    struct ListRow {
        bool selected;
        int entry;
    };
    void DropRow(int r);

    int rowCount = 0;
    // No two rows name one entry, so the list never outgrows the table.
    ListRow rows[kListSize] = {};
};
