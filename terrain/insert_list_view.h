#pragma once
// The Insert list window: one line a row with the insert's kind; it lists shapes only.
#include "terrain/entry_list_view.h"

class InsertListView : public EntryListView {
public:
    InsertListView();

protected:
    bool Accepts(INode* node) const override;
    void DrawTexts(HDC hdc, const ShownRow& row, int top) const override;
};
