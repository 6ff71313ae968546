#pragma once
// The Platforms list window: two text lines a row, the node's name over its slopes and IDs.
#include "terrain/entry_list_view.h"

class PlatformListView : public EntryListView {
public:
    PlatformListView();

protected:
    void DrawTexts(HDC hdc, const ShownRow& row, int top) const override;
};
