#pragma once
// The stand-in host's implementation of the core interface. It does no work of its own: each
// call goes to the service whose job it is (the scene, the progress bar, the command panel, the
// pick modes, the viewport), and the app drives those services directly.
#include <memory>
#include "command_panel.h"
#include "core_interface.h"
#include "pick_mode_service.h"
#include "progress_service.h"
#include "scene_service.h"
#include "scene_viewport.h"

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
    // Draws the viewport again when one is shown, as a viewport without the hardware mode; none is
    // made for it. The viewport draws the scene at the time it was framed at.
    void RedrawViews(TimeValue, DWORD, ReferenceTarget*) override {
        if (viewport) viewport->Draw(false);
    }

    BOOL ProgressStartW(const wchar_t* title, BOOL dispBar, LPTHREAD_START_ROUTINE fn, LPVOID arg) override;
    BOOL ProgressStart(const MCHAR* title, BOOL dispBar, LPTHREAD_START_ROUTINE fn, LPVOID arg) override;
    void ProgressUpdate(int pct, BOOL, const MCHAR*) override { progress.Update(pct); }
    void ProgressEnd() override { progress.End(); }
    BOOL GetCancel() override { return progress.Cancel(); }
    void SetCancel(BOOL sw) override { progress.SetCancel(sw); }

    HWND AddRollupPage(HINSTANCE hInst, const MCHAR* dlgTemplate, DLGPROC dlgProc, const MCHAR* title,
                       LPARAM param, DWORD flags) override;
    void DeleteRollupPage(HWND hRollup) override { panel.Delete(hRollup); }

    void SetPickMode(PickModeCallback* mode) override { pickModes.Set(this, mode); }
    void ClearPickMode() override { pickModes.Clear(this); }
    PickModeCallback* GetCurPickMode() override { return pickModes.Current(); }
    // The stand-in has one viewport: every window handle names it.
    INode* PickNode(HWND, IPoint2 pt, PickNodeCallback* filter) override {
        return Viewport().HitNodes(pt, filter);
    }
    // The stand-in's panels speak the system's GUI font.
    HFONT GetAppHFont() override { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

    SceneService& Scene() { return scene; }
    ProgressService& Progress() { return progress; }
    CommandPanel& Panel() { return panel; }
    PickModeService& PickModes() { return pickModes; }
    // The viewport the user clicks in: the top view, viewportSize pixels square, framing the scene
    // as it stood at the scene's time when the viewport was last framed (or first asked for after
    // the scene changed).
    SceneViewport& Viewport();
    void FrameViewport();
    static constexpr int viewportSize = 400;

    // The host's reset: an empty scene, no pick mode, no cancel request pending.
    void ResetScene();
    // Puts a whole loaded scene in place of the current one; a pick mode ends before the old scene goes.
    void ReplaceScene(std::unique_ptr<INode> newRoot);

private:
    SceneService scene;
    ProgressService progress;
    CommandPanel panel;
    PickModeService pickModes;
    std::unique_ptr<SceneViewport> viewport;
};

// The one host interface of the process, as GetCOREInterface returns it.
HostInterface& TheHost();
