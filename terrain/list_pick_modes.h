#pragma once
// The pick modes of the list rollouts' "Add" buttons: while one runs, a click on a node of the
// right kind in a viewport adds it to the rollout's list, until a right click ends the mode.
#include "core_interface.h"
#include "custom_controls.h"
#include "pick_mode.h"
#include "terrain/list_box_view.h"
#include "terrain/node_kinds.h"

class ListPickMode : public PickModeCallback, public PickNodeCallback {
public:
    BOOL HitTest(IObjParam* ip, HWND hWnd, ViewExp* vpt, IPoint2 m, int flags) override;
    BOOL Pick(IObjParam* ip, ViewExp* vpt) override;
    BOOL RightClick(IObjParam*, ViewExp*) override { return TRUE; }
    void EnterMode(IObjParam* ip) override;
    void ExitMode(IObjParam* ip) override;
    PickNodeCallback* GetFilter() override { return this; }

    // Set by the rollout each time its "Add" button is pressed.
    ListBoxView* view = nullptr;
    ICustButton* button = nullptr;
};

// A pick mode that offers the nodes its kind test lets through.
template <bool (*IsKind)(INode*)> class KindPickMode : public ListPickMode {
public:
    BOOL Filter(INode* node) override { return IsKind(node); }
};

class PickSplineObjectNode : public KindPickMode<IsShapeNode> {};
class PickPlatformObjectNode : public KindPickMode<IsMeshNode> {};
class PickInsertObjectNode : public KindPickMode<IsShapeNode> {};
class PickUVWMapObjectNode : public KindPickMode<IsShapeNode> {};
