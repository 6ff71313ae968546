#include "terrain/list_pick_modes.h"

BOOL ListPickMode::HitTest(IObjParam* ip, HWND hWnd, ViewExp*, IPoint2 m, int) {
    INode* node = ip->PickNode(hWnd, m, this);
    return node && Filter(node);
}

BOOL ListPickMode::Pick(IObjParam*, ViewExp* vpt) {
    view->AddNode(vpt->GetClosestHit());
    // The mode stays on, so the user can pick further nodes.
    return FALSE;
}

void ListPickMode::EnterMode(IObjParam*) {
    view->Redraw();
    button->SetCheck(TRUE);
    view->Enable(false);
}

void ListPickMode::ExitMode(IObjParam*) {
    button->SetCheck(FALSE);
    view->Enable(true);
}
