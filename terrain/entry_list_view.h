#pragma once
// The list windows whose rows are the non-empty entries of the node table, in table order: the
// Platforms, Insert and UVWMap lists. The selection and the anchor are kept per entry, so holes can
// be selected too; everything else is read from the parameter block each time.
#include <span>

#include "terrain/list_box_view.h"

class EntryListView : public ListBoxView {
public:
    struct ValueParam {
        ParamID id;
        bool isFloat;
    };

    void Attach(HWND hwnd, IParamBlock2* pblock);
    void UpdateScrollRange();
    // The entry of row n; kListSize when there is no such row.
    int EntryFromRow(int n) const;

    void AddNode(INode* node) override;
    void RemoveSelected() override;
    void ClearSelection() override;
    void ClickRow(int row, bool shift, bool ctrl) override;
    // Swaps the anchor entry, node and values, with the entry of the row above (-1) or below (+1).
    void MoveSelected(int direction);

    // Whether the selected entries that hold a node share one value of p; value is then that value.
    bool GetSelectedValue(ParamID p, int& value) const;
    bool GetSelectedValue(ParamID p, float& value) const;
    // Writes into every selected entry, also into holes that are still flagged.
    void SetSelectedValue(ParamID p, int value);
    void SetSelectedValue(ParamID p, float value);

protected:
    EntryListView(const RowLayout& layout, ParamID nodeTable, std::span<const ValueParam> values)
        : ListBoxView(layout), nodeTable(nodeTable), values(values) {}

    // Nodes this list refuses.
    virtual bool Accepts(INode*) const { return true; }

    int CollectRows(ShownRow (&rows)[kListSize]) const override;
    ParamID NodeTable() const override { return nodeTable; }
    template <class T> T Value(ParamID p, int entry) const;

private:
    template <class T> bool CommonValue(ParamID p, T& value) const;
    template <class T> void WriteSelected(ParamID p, T value);
    template <class T> void SwapValue(ParamID p, int a, int b);
    void SelectAlone(int entry);
    void SwapEntries(int a, int b);

    ParamID nodeTable;
    std::span<const ValueParam> values;
    bool selected[kListSize] = {};
};
