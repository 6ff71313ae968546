#include "terrain/insert_list_view.h"

#include "plugin/draw_helpers.h"
#include "terrain/list_row_text.h"

namespace {

constexpr EntryListView::ValueParam kValues[] = {
    {pb_insert_id, false}, {pb_insert_type, false}, {pb_insert_split, false}};

}  // namespace

InsertListView::InsertListView() : EntryListView({15, 11, 5, {3, 4, 9, 13}}, pb_insert_node, kValues) {}

bool InsertListView::Accepts(INode* node) const {
    ObjectState os = node->EvalWorldState(0);
    return os.obj && os.obj->SuperClassID() == SHAPE_CLASS_ID;
}

void InsertListView::DrawTexts(HDC hdc, const ShownRow& row, int top) const {
    std::wstring name = WideName(row.node->GetName());
    const wchar_t* split = Value<int>(pb_insert_split, row.entry) != 0 ? L" | split" : L"";
    wchar_t text[kRowTextSize];
    switch (Value<int>(pb_insert_type, row.entry)) {
    case insert_keep: FormatRowText(text, L"%.*ls%ls", name, split); break;
    case insert_set_id:
        FormatRowText(text, L"%.*ls | id: %d%ls", name, Value<int>(pb_insert_id, row.entry), split);
        break;
    default: FormatRowText(text, L"%.*ls | hole%ls", name, split); break;
    }
    DrawRowText(hdc, 11, top + 2, text);
}
