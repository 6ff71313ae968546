/*
 * Keeps the one running pick mode and routes viewport clicks and by-name picks to it. Clear
 * forgets the mode before calling ExitMode, and Pick ends a mode only if it is still the running
 * one after its own Pick.
 */
#include "pick_mode_service.h"

void PickModeService::Set(IObjParam* ip, PickModeCallback* next) {
    // Compared before Clear, which sets mode to null.
    const bool toggledOff = next == mode;
    Clear(ip);
    if (toggledOff || !next) return;
    mode = next;
    mode->EnterMode(ip);
}

void PickModeService::Clear(IObjParam* ip) {
    // Forgotten first, so that an ExitMode which starts another mode starts it for good.
    PickModeCallback* ending = mode;
    mode = nullptr;
    if (ending) ending->ExitMode(ip);
}

bool PickModeService::Click(IObjParam* ip, HWND hWnd, ViewExp* vpt, IPoint2 m) {
    if (!mode) return false;
    vpt->ClearHitList();
    if (!mode->HitTest(ip, hWnd, vpt, m, 0)) return false;
    Pick(ip, vpt);
    return true;
}

bool PickModeService::PickByName(IObjParam* ip, ViewExp* vpt, INode* node) {
    if (!mode || !node) return false;
    PickNodeCallback* filter = mode->GetFilter();
    if (filter && !filter->Filter(node)) return false;
    vpt->ClearHitList();
    vpt->LogHit(node, nullptr, 0, 0);
    Pick(ip, vpt);
    return true;
}

void PickModeService::Pick(IObjParam* ip, ViewExp* vpt) {
    PickModeCallback* picking = mode;
    // If the mode's Pick started another mode, mode no longer equals picking and that new mode is
    // left running.
    if (picking->Pick(ip, vpt) && mode == picking) Clear(ip);
}

void PickModeService::RightClick(IObjParam* ip, ViewExp* vpt) {
    if (mode && mode->RightClick(ip, vpt)) Clear(ip);
}
