#pragma once
// The list windows of the terrain's rollouts: one row per listed node with its wire colour and a
// text of its values, a vertical scroll bar and Ctrl/Shift mouse selection. The lists themselves
// live in the parameter block and are read from it at every paint, so edits made elsewhere show
// at the next paint. The variants differ in what a row is and in the row layout.
#include <windows.h>

#include "inode.h"
#include "param_block2.h"
#include "terrain/land_params.h"

class ListBoxView {
public:
    // A view that goes away leaves its window, so the window's later messages never reach it.
    virtual ~ListBoxView();

    LRESULT HandleMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint(HDC hdc);
    void Redraw();
    void Enable(bool on);
    // Tells the rollout that the selection may have changed.
    void NotifyParent();

    virtual void AddNode(INode* node) = 0;
    virtual void RemoveSelected() = 0;
    virtual void ClearSelection() = 0;
    virtual void ClickRow(int row, bool shift, bool ctrl) = 0;

protected:
    // Pixel layout of a variant's rows; the swatch and text offsets are relative to the row's top.
    struct RowLayout {
        int height;
        int painted;
        // Rows that still show when the bar is at its end (0: scrolling runs on into blank space).
        int keptAtEnd;
        RECT swatch;
    };
    // One row as the paint sees it; a null node is a row that is not painted.
    struct ShownRow {
        int entry;
        bool selected;
        bool anchor;
        INode* node;
    };

    explicit ListBoxView(const RowLayout& layout) : layout(layout) {}

    // Keeps the window and makes it route its messages to this view.
    void BindWindow(HWND hwnd);
    // Sets the bar's range for this many rows, without redrawing it.
    void SetRowRange(int rows);
    INode* NodeAt(int entry) const { return paramBlock->GetINode(NodeTable(), 0, entry); }
    // The first empty entry for a node not yet listed; kListSize when it is listed or the list is full.
    int FreeEntryFor(INode* node) const;

    // Fills rows in display order and returns how many there are.
    virtual int CollectRows(ShownRow (&rows)[kListSize]) const = 0;
    virtual void DrawTexts(HDC hdc, const ShownRow& row, int top) const = 0;
    virtual ParamID NodeTable() const = 0;

    IParamBlock2* paramBlock = nullptr;
    HWND window = nullptr;
    int anchor = -1;

private:
    void OnLeftButtonDown(LPARAM lParam);
    void ScrollTo(int pos);

    RowLayout layout;
};
