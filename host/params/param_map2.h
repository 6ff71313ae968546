#pragma once
// Parameter maps: a rollout whose controls show and edit a parameter block's values. The map binds
// every parameter of the block that names its map ID (spinners with their edits, check boxes,
// radio buttons, node-pick buttons): a change in a control writes the block at the current time,
// and a change of the block shows in the controls. A user dialog procedure of the rollout hears
// every message after the map has handled it.
#include "param_block2.h"

class Interface;
class IMtlParams;
class IParamMap2;

class ParamMap2UserDlgProc {
public:
    virtual ~ParamMap2UserDlgProc() = default;
    virtual INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // Called when the map that holds the procedure closes.
    virtual void DeleteThis() = 0;
    // Hands the procedure the object whose rollouts it serves.
    virtual void SetThing(ReferenceTarget*) {}
};

class IParamMap2 {
public:
    virtual ~IParamMap2() = default;
    // The rollout's dialog window.
    virtual HWND GetHWnd() = 0;
    virtual IParamBlock2* GetParamBlock() = 0;
    // Binds the controls to another block of the same descriptor and shows its values.
    virtual void SetParamBlock(IParamBlock2* pb) = 0;
    virtual MapID GetMapID() = 0;
    // A procedure set while the rollout is open hears WM_INITDIALOG at once, as if it had been
    // there when the rollout opened.
    virtual void SetUserDlgProc(ParamMap2UserDlgProc* proc) = 0;
    virtual ParamMap2UserDlgProc* GetUserDlgProc() = 0;
    // Shows the block's values again in every bound control, or in those of one parameter.
    virtual void Invalidate() = 0;
    virtual void Invalidate(ParamID id) = 0;
};

// Opens a rollout of the command panel from the dialog template of hInst (MAKEINTRESOURCE or a
// name) with the given title, bound to the parameters of pb whose map ID is map_id; null when the
// rollout cannot be made.
IParamMap2* CreateCPParamMap2(MapID map_id, IParamBlock2* pb, Interface* ip, HINSTANCE hInst, const MCHAR* dlgTemplate,
                              const MCHAR* title, DWORD flags, ParamMap2UserDlgProc* dlgProc = nullptr);
// Closes the rollout; its user dialog procedure is told to delete itself.
void DestroyCPParamMap2(IParamMap2* map);

// The same in the material editor: a rollout of the editor imp, whose window is hmedit.
IParamMap2* CreateMParamMap2(MapID map_id, IParamBlock2* pb, IMtlParams* imp, HINSTANCE hInst, HWND hmedit,
                             const MCHAR* dlgTemplate, const MCHAR* title, DWORD flags,
                             ParamMap2UserDlgProc* dlgProc = nullptr);
void DestroyMParamMap2(IParamMap2* map);
