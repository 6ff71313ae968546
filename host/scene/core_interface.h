#pragma once
// The host's core interface: the scene, the time slider, the progress bar and the command panel.
#include "inode.h"
#include "pick_mode.h"

class ReferenceTarget;

// Redraw modes of the viewports.
constexpr DWORD REDRAW_BEGIN = 1 << 0;
constexpr DWORD REDRAW_INTERACTIVE = 1 << 1;
constexpr DWORD REDRAW_END = 1 << 2;
constexpr DWORD REDRAW_NORMAL = 1 << 3;
class ClassDesc;

class Interface {
public:
    virtual ~Interface() = default;

    virtual INode* GetRootNode() = 0;
    virtual INode* GetINodeByHandle(ULONG handle) = 0;
    virtual INode* GetINodeByName(const MCHAR* name) = 0;
    // Makes a node for the object under the root, named from the object's initial node name.
    virtual INode* CreateObjectNode(Object* obj) = 0;
    virtual void SelectNode(INode* node, int clearSel = 1) = 0;
    virtual void ClearNodeSelection() = 0;
    virtual TimeValue GetTime() = 0;
    virtual void SetTime(TimeValue t, BOOL redraw = TRUE) = 0;
    virtual void RedrawViews(TimeValue t, DWORD vpFlags = REDRAW_NORMAL, ReferenceTarget* change = nullptr) = 0;

    // The progress bar. The start runs fn(arg) once and returns; the caller's work follows,
    // between updates. The wide-title start precedes the host-string one.
    virtual BOOL ProgressStartW(const wchar_t* title, BOOL dispBar, LPTHREAD_START_ROUTINE fn, LPVOID arg) = 0;
    virtual BOOL ProgressStart(const MCHAR* title, BOOL dispBar, LPTHREAD_START_ROUTINE fn, LPVOID arg) = 0;
    virtual void ProgressUpdate(int pct, BOOL showPct = TRUE, const MCHAR* title = nullptr) = 0;
    virtual void ProgressEnd() = 0;
    // The user's cancel request; it stays set until someone clears it.
    virtual BOOL GetCancel() = 0;
    virtual void SetCancel(BOOL sw) = 0;

    // Ends the running pick mode (its ExitMode) and starts this one (its EnterMode); starting the
    // running mode again ends it.
    virtual void SetPickMode(PickModeCallback* mode) = 0;
    virtual void ClearPickMode() = 0;
    virtual PickModeCallback* GetCurPickMode() = 0;
    // The node nearest to the viewer under point pt of the viewport window hWnd that the filter
    // (null: any) lets through, or null; the viewport's hit list keeps every such node.
    virtual INode* PickNode(HWND hWnd, IPoint2 pt, PickNodeCallback* filter = nullptr) = 0;
};

// The interface handed to an object while its parameters are being edited.
class IObjParam : public Interface {};

Interface* GetCOREInterface();
