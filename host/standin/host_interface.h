#pragma once
// The stand-in host's implementation of the core interface: one scene, one time, one progress
// bar whose events go to whoever listens (the app's terminal bar, a test's recorder).
#include <functional>
#include <memory>
#include "core_interface.h"

struct ProgressEvent {
    enum Kind { Start, Update, End } kind;
    MSTR title;       // Start only
    int percent = 0;  // Update only
};

class HostInterface : public IObjParam {
public:
    HostInterface();
    ~HostInterface() override;

    INode* GetRootNode() override { return root.get(); }
    INode* GetINodeByHandle(ULONG handle) override;
    INode* GetINodeByName(const MCHAR* name) override;
    INode* CreateObjectNode(Object* obj) override;
    void SelectNode(INode* node, int clearSel = 1) override;
    void ClearNodeSelection() override;
    TimeValue GetTime() override { return time; }
    void SetTime(TimeValue t, BOOL) override { time = t; }
    // The stand-in has no viewport to redraw yet.
    void RedrawViews(TimeValue) override {}

    BOOL ProgressStartW(const wchar_t* title, BOOL dispBar, LPTHREAD_START_ROUTINE fn, LPVOID arg) override;
    BOOL ProgressStart(const MCHAR* title, BOOL dispBar, LPTHREAD_START_ROUTINE fn, LPVOID arg) override;
    void ProgressUpdate(int pct, BOOL showPct, const MCHAR* title) override;
    void ProgressEnd() override;
    BOOL GetCancel() override { return cancel; }
    void SetCancel(BOOL sw) override { cancel = sw; }

    void SetPickMode(PickModeCallback* mode) override { pickMode = mode; }
    void ClearPickMode() override { pickMode = nullptr; }
    PickModeCallback* GetCurPickMode() override { return pickMode; }

    // Host-side services of the stand-in.
    void SetProgressListener(std::function<void(const ProgressEvent&)> listener) { progressListener = std::move(listener); }
    // Deletes every node and starts an empty scene; handles start again from 1.
    void ResetScene();
    // Makes a node with the given handle (scene loading keeps the saved handles).
    INode* CreateNodeWithHandle(ULONG handle, Object* obj, INode* parent);
    // Puts a whole loaded scene in place of the current one.
    void ReplaceScene(std::unique_ptr<INode> newRoot);

private:
    void emit(const ProgressEvent& e);
    BOOL startProgress(MSTR title, LPTHREAD_START_ROUTINE fn, LPVOID arg);

    std::unique_ptr<INode> root;
    ULONG nextHandle = 1;
    TimeValue time = 0;
    BOOL cancel = FALSE;
    PickModeCallback* pickMode = nullptr;
    std::function<void(const ProgressEvent&)> progressListener;
};

// The one host interface of the process, as GetCOREInterface returns it.
HostInterface& TheHost();
