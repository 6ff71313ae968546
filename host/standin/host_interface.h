#pragma once
// The stand-in host's implementation of the core interface. It does no work of its own: each
// call goes to the service whose job it is (the scene, the progress bar, the pick modes, the
// viewport), and the app drives those services directly.
#include <memory>
#include "core_interface.h"
#include "pick_mode_service.h"
#include "progress_service.h"
#include "scene_service.h"
#include "top_viewport.h"

class HostInterface : public IObjParam {
public:
    INode* GetRootNode() override { return scene.Root(); }
    INode* GetINodeByHandle(ULONG handle) override { return scene.NodeByHandle(handle); }
    INode* GetINodeByName(const MCHAR* name) override { return scene.NodeByName(name); }
    INode* CreateObjectNode(Object* obj) override { return scene.CreateObjectNode(obj); }
    void SelectNode(INode* node, int clearSel = 1) override { scene.Select(node, clearSel != 0); }
    void ClearNodeSelection() override { scene.ClearSelection(); }
    TimeValue GetTime() override { return scene.Time(); }
    void SetTime(TimeValue t, BOOL) override { scene.SetTime(t); }
    // The stand-in has no viewport to redraw yet.
    void RedrawViews(TimeValue, DWORD, ReferenceTarget*) override {}

    BOOL ProgressStartW(const wchar_t* title, BOOL dispBar, LPTHREAD_START_ROUTINE fn, LPVOID arg) override;
    BOOL ProgressStart(const MCHAR* title, BOOL dispBar, LPTHREAD_START_ROUTINE fn, LPVOID arg) override;
    void ProgressUpdate(int pct, BOOL, const MCHAR*) override { progress.Update(pct); }
    void ProgressEnd() override { progress.End(); }
    BOOL GetCancel() override { return progress.Cancel(); }
    void SetCancel(BOOL sw) override { progress.SetCancel(sw); }

    void SetPickMode(PickModeCallback* mode) override { pickModes.Set(this, mode); }
    void ClearPickMode() override { pickModes.Clear(this); }
    PickModeCallback* GetCurPickMode() override { return pickModes.Current(); }
    // The stand-in has one viewport: every window handle names it.
    INode* PickNode(HWND, IPoint2 pt, PickNodeCallback* filter) override {
        return viewport.HitNodes(scene.Nodes(), pt, filter, scene.Time());
    }

    SceneService& Scene() { return scene; }
    ProgressService& Progress() { return progress; }
    PickModeService& PickModes() { return pickModes; }
    TopViewport& Viewport() { return viewport; }

    // The host's reset: an empty scene, no pick mode, no cancel request pending.
    void ResetScene();
    // Puts a whole loaded scene in place of the current one; a pick mode ends before the old scene goes.
    void ReplaceScene(std::unique_ptr<INode> newRoot);

private:
    SceneService scene;
    ProgressService progress;
    PickModeService pickModes;
    TopViewport viewport;
};

// The one host interface of the process, as GetCOREInterface returns it.
HostInterface& TheHost();
