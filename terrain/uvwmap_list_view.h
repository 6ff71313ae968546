#pragma once
// The UVWMap list window: one line a row with the strip's channel, outline, width and angle.
#include "terrain/entry_list_view.h"

class UVWMapListView : public EntryListView {
public:
    UVWMapListView();

protected:
    void DrawTexts(HDC hdc, const ShownRow& row, int top) const override;
};
