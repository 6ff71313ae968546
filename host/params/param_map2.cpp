/*
 * Opens a parameter map as a rollout page in the command panel or the material editor, and routes
 * its dialog's messages first to a ParamControls and then to an optional user procedure. A map
 * joins its descriptor's list of maps before the page is made and leaves it on destruction. The
 * dialog finds its map through DWLP_USER, which is set from the creation parameter at
 * WM_INITDIALOG and cleared at WM_NCDESTROY. The Create functions hand out a map that the caller
 * frees with the Destroy functions, which delete its page and its user procedure.
 */
#include "param_map2.h"

#include <algorithm>
#include <memory>
#include "core_interface.h"
#include "imtl_params.h"
#include "param_controls.h"

namespace {

// A map's rollout stands in the command panel (ip) or, when imp is given, in the material editor;
// pick modes are always the core interface's.
class ParamMap2 : public IParamMap2 {
public:
    ParamMap2(MapID id, IParamBlock2* pb, Interface* ip, IMtlParams* imp, ParamMap2UserDlgProc* proc)
        : id(id), block(pb), ip(ip), imp(imp), userProc(proc), controls(pb, id, ip, imp) {}

    ~ParamMap2() override {
        // Deleting the page sends WM_DESTROY through handle while controls still exists, so the
        // controls are released and the user procedure sees the message before DeleteThis; hwnd is
        // null when the window is already gone.
        if (hwnd) imp ? imp->DeleteRollupPage(hwnd) : ip->DeleteRollupPage(hwnd);
        leave();
        if (userProc) userProc->DeleteThis();
    }

    bool Open(HINSTANCE hInst, const MCHAR* dlgTemplate, const MCHAR* title) {
        // If AddRollupPage fails, the unique_ptr in openMap destroys the map and the destructor
        // removes this entry again.
        block->GetDesc()->maps.push_back(this);
        const auto param = reinterpret_cast<LPARAM>(this);
        // handle also sets hwnd at WM_INITDIALOG, so it is valid during set-up.
        hwnd = imp ? imp->AddRollupPage(hInst, dlgTemplate, DialogProc, title, param)
                   : ip->AddRollupPage(hInst, dlgTemplate, DialogProc, title, param);
        return hwnd != nullptr;
    }

    HWND GetHWnd() override { return hwnd; }
    IParamBlock2* GetParamBlock() override { return block; }
    void SetParamBlock(IParamBlock2* pb) override {
        // A block of another descriptor is refused because the bindings point into this
        // descriptor's definitions and the map sits in its maps list.
        if (!pb || pb->GetDesc() != block->GetDesc()) return;
        block = pb;
        controls.SetBlock(pb);
    }
    MapID GetMapID() override { return id; }
    void SetUserDlgProc(ParamMap2UserDlgProc* proc) override {
        // The previous procedure is not deleted here; when the dialog is already open, the new one
        // gets WM_INITDIALOG with zero parameters, as if the dialog had just opened.
        userProc = proc;
        if (proc && hwnd) proc->DlgProc(time(), this, hwnd, WM_INITDIALOG, 0, 0);
    }
    ParamMap2UserDlgProc* GetUserDlgProc() override { return userProc; }
    void Invalidate() override { controls.ShowAll(); }
    void Invalidate(ParamID param) override { controls.Show(param); }

private:
    static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
        // Messages before WM_INITDIALOG find no map and return FALSE.
        if (msg == WM_INITDIALOG) SetWindowLongPtrW(hDlg, DWLP_USER, lParam);
        auto* map = reinterpret_cast<ParamMap2*>(GetWindowLongPtrW(hDlg, DWLP_USER));
        return map ? map->handle(hDlg, msg, wParam, lParam) : FALSE;
    }

    // The map's own handling first, then the user procedure's.
    INT_PTR handle(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_INITDIALOG) {
            hwnd = hDlg;
            controls.Bind(hDlg);
        } else if (msg == WM_DESTROY) {
            controls.Release();
        } else {
            controls.Handle(msg, wParam, lParam);
        }
        // WM_INITDIALOG answers TRUE; for other messages, a nonzero answer from the user procedure
        // makes the result TRUE.
        INT_PTR result = msg == WM_INITDIALOG;
        if (userProc) result = userProc->DlgProc(time(), this, hDlg, msg, wParam, lParam) || result;
        // WM_NCDESTROY is the window's last message; clearing DWLP_USER and hwnd keeps the
        // destructor from deleting the page a second time.
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(hDlg, DWLP_USER, 0);
            hwnd = nullptr;
        }
        return result;
    }

    TimeValue time() { return imp ? imp->GetTime() : ip->GetTime(); }

    void leave() {
        auto& maps = block->GetDesc()->maps;
        maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
    }

    MapID id;
    IParamBlock2* block;
    Interface* ip;
    IMtlParams* imp;
    ParamMap2UserDlgProc* userProc;
    HWND hwnd = nullptr;
    ParamControls controls;
};

}  // namespace

namespace {

IParamMap2* openMap(MapID map_id, IParamBlock2* pb, Interface* ip, IMtlParams* imp, HINSTANCE hInst,
                    const MCHAR* dlgTemplate, const MCHAR* title, ParamMap2UserDlgProc* dlgProc) {
    auto map = std::make_unique<ParamMap2>(map_id, pb, ip, imp, dlgProc);
    if (!map->Open(hInst, dlgTemplate, title)) {
        // A map that never opened has no procedure of its own to delete.
        map->SetUserDlgProc(nullptr);
        // Destroying the unique_ptr runs the destructor, which takes the map out of the
        // descriptor's list.
        return nullptr;
    }
    // The caller owns the map from here and frees it with the matching Destroy function.
    return map.release();
}

}  // namespace

IParamMap2* CreateCPParamMap2(MapID map_id, IParamBlock2* pb, Interface* ip, HINSTANCE hInst, const MCHAR* dlgTemplate,
                              const MCHAR* title, DWORD, ParamMap2UserDlgProc* dlgProc) {
    // A null block or interface makes nothing; the flags argument is unused.
    if (!pb || !ip) return nullptr;
    return openMap(map_id, pb, ip, nullptr, hInst, dlgTemplate, title, dlgProc);
}

// Deleting runs the destructor, which removes the page, the list entry and the user procedure.
void DestroyCPParamMap2(IParamMap2* map) { delete map; }

IParamMap2* CreateMParamMap2(MapID map_id, IParamBlock2* pb, IMtlParams* imp, HINSTANCE hInst, HWND,
                             const MCHAR* dlgTemplate, const MCHAR* title, DWORD, ParamMap2UserDlgProc* dlgProc) {
    if (!pb || !imp) return nullptr;
    // Pick modes go through the core interface here as well; the window argument is unused.
    return openMap(map_id, pb, GetCOREInterface(), imp, hInst, dlgTemplate, title, dlgProc);
}

void DestroyMParamMap2(IParamMap2* map) { delete map; }
