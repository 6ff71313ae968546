/*
 * Draws each row of the UVWMap list as one line of text: the picked node's name, then the map
 * channel, outline, width and angle read from that row's entry, using the value parameters listed
 * in kValues and the layout given to EntryListView.
 */
#include "terrain/uvwmap_list_view.h"

#include "plugin/draw_helpers.h"
#include "terrain/list_row_text.h"

namespace {

constexpr EntryListView::ValueParam kValues[] = {
    {pb_map_ch, false}, {pb_uvw_width, true}, {pb_uvw_zone, true}, {pb_uvw_angle, true}};

}  // namespace

// The bar scrolls on until only blank space shows.
UVWMapListView::UVWMapListView() : EntryListView({15, 11, 0, {2, 3, 9, 16}}, pb_uvw_node, kValues) {}

void UVWMapListView::DrawTexts(HDC hdc, const ShownRow& row, int top) const {
    wchar_t text[kRowTextSize];
    // The outline (pb_uvw_zone) is printed before the width, though kValues lists the width first;
    // the channel is an integer and the rest show two decimals.
    FormatRowText(text, L"%.*ls | mc: %d | o:%.2f | w: %.2f | a:%.2f", WideName(row.node->GetName()),
                  Value<int>(pb_map_ch, row.entry), Value<float>(pb_uvw_zone, row.entry),
                  Value<float>(pb_uvw_width, row.entry), Value<float>(pb_uvw_angle, row.entry));
    DrawRowText(hdc, 11, top, text);
}
