/*
 * Draws a Platforms row as two lines: the node's name, then its up and down slopes and its three
 * material IDs, each read from the parameter block at the row's entry.
 */
#include "terrain/platform_list_view.h"

#include <cwchar>

#include "plugin/draw_helpers.h"
#include "terrain/list_row_text.h"

namespace {

constexpr EntryListView::ValueParam kValues[] = {{pb_slope_up, true},     {pb_slope_down, true},
                                                  {pb_platform_id, false}, {pb_slopeup_id, false},
                                                  {pb_slopedown_id, false}};

}  // namespace

// Rows are 30 pixels high, with five painted and five kept at the end; the swatch runs from 3 to 9
// across and from 3 to 29 down the row.
PlatformListView::PlatformListView() : EntryListView({30, 5, 5, {3, 3, 9, 29}}, pb_platform_node, kValues) {}

void PlatformListView::DrawTexts(HDC hdc, const ShownRow& row, int top) const {
    DrawRowText(hdc, 11, top + 3, WideName(row.node->GetName()).c_str());
    wchar_t text[kRowTextSize];
    // For example, slopes 30 and 45 with IDs 2, 3 and 4 give "30.0/45.0   2/3/4", drawn 16 pixels
    // down the row, below the name at 3.
    std::swprintf(text, kRowTextSize, L"%.1f/%.1f   %d/%d/%d", Value<float>(pb_slope_up, row.entry),
                  Value<float>(pb_slope_down, row.entry), Value<int>(pb_platform_id, row.entry),
                  Value<int>(pb_slopeup_id, row.entry), Value<int>(pb_slopedown_id, row.entry));
    DrawRowText(hdc, 11, top + 16, text);
}
