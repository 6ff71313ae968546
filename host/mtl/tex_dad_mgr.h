#pragma once
// Drag and drop between the map buttons of the material editor's dialogs. A button given a
// manager can be dragged onto another button that has one: the target's manager takes the
// source's map into its own slot.
#include "host_types.h"
#include "interface_server.h"
#include "windows.h"

class ParamDlg;
class ReferenceTarget;

class DADMgr : public InterfaceServer {
public:
    // The super class of what a drag from the button carries, 0 when the button carries nothing.
    virtual SClass_ID GetDragType(HWND hwnd, POINT p) = 0;
    // Whether dropThis, dragged from hfrom, may land on hto.
    virtual BOOL OkToDrop(ReferenceTarget* dropThis, HWND hfrom, HWND hto, POINT p, SClass_ID type,
                          BOOL isNew = FALSE) = 0;
    // What a drag from the button carries.
    virtual ReferenceTarget* GetInstance(HWND hwnd, POINT p, SClass_ID type) = 0;
    // Takes dropThis into the slot of the button hwnd.
    virtual void Drop(ReferenceTarget* dropThis, HWND hwnd, POINT p, SClass_ID type) = 0;
};

// The manager of texture-map buttons: its dialog tells which sub-texture map of the dialog's
// object a button stands for.
class TexDADMgr : public DADMgr {
public:
    explicit TexDADMgr(ParamDlg* d = nullptr) : dlg(d) {}
    void Init(ParamDlg* d) { dlg = d; }

    SClass_ID GetDragType(HWND hwnd, POINT p) override;
    BOOL OkToDrop(ReferenceTarget* dropThis, HWND hfrom, HWND hto, POINT p, SClass_ID type, BOOL isNew) override;
    ReferenceTarget* GetInstance(HWND hwnd, POINT p, SClass_ID type) override;
    void Drop(ReferenceTarget* dropThis, HWND hwnd, POINT p, SClass_ID type) override;

private:
    ParamDlg* dlg;
};
