#pragma once
// What the material editor holds of a material or map while it shows it: the dialog the object
// made, which the editor moves to another object of the same class, tells of the time, reloads
// and finally deletes.
#include "host_types.h"
#include "interface_server.h"

class ReferenceTarget;

class ParamDlg : public InterfaceServer {
public:
    virtual Class_ID ClassID() = 0;
    // The object the dialog edits; the editor hands it another object of the same class.
    virtual void SetThing(ReferenceTarget* m) = 0;
    virtual ReferenceTarget* GetThing() = 0;
    virtual void SetTime(TimeValue t) = 0;
    // Shows the object's values again.
    virtual void ReloadDialog() = 0;
    virtual void DeleteThis() = 0;
    // The editor's window became active (TRUE) or inactive.
    virtual void ActivateDlg(BOOL onOff) = 0;
    // The sub-texture map (or sub-material) a map button of the dialog stands for, -1 for none.
    virtual int FindSubTexFromHWND(HWND) { return -1; }
    virtual int FindSubMtlFromHWND(HWND) { return -1; }
    virtual int Execute(int, ULONG_PTR = 0, ULONG_PTR = 0, ULONG_PTR = 0) { return 0; }
};
