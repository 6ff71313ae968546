#include "param_map2.h"

#include <algorithm>
#include <memory>
#include "core_interface.h"
#include "param_controls.h"

namespace {

class ParamMap2 : public IParamMap2 {
public:
    ParamMap2(MapID id, IParamBlock2* pb, Interface* ip, ParamMap2UserDlgProc* proc)
        : id(id), block(pb), ip(ip), userProc(proc), controls(pb, id, ip) {}

    ~ParamMap2() override {
        if (hwnd) ip->DeleteRollupPage(hwnd);
        leave();
        if (userProc) userProc->DeleteThis();
    }

    bool Open(HINSTANCE hInst, const MCHAR* dlgTemplate, const MCHAR* title) {
        block->GetDesc()->maps.push_back(this);
        hwnd = ip->AddRollupPage(hInst, dlgTemplate, DialogProc, title, reinterpret_cast<LPARAM>(this));
        return hwnd != nullptr;
    }

    HWND GetHWnd() override { return hwnd; }
    IParamBlock2* GetParamBlock() override { return block; }
    MapID GetMapID() override { return id; }
    void SetUserDlgProc(ParamMap2UserDlgProc* proc) override { userProc = proc; }
    ParamMap2UserDlgProc* GetUserDlgProc() override { return userProc; }
    void Invalidate() override { controls.ShowAll(); }
    void Invalidate(ParamID param) override { controls.Show(param); }

private:
    static INT_PTR CALLBACK DialogProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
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
        INT_PTR result = msg == WM_INITDIALOG;
        if (userProc) result = userProc->DlgProc(ip->GetTime(), this, hDlg, msg, wParam, lParam) || result;
        if (msg == WM_NCDESTROY) {
            SetWindowLongPtrW(hDlg, DWLP_USER, 0);
            hwnd = nullptr;
        }
        return result;
    }

    void leave() {
        auto& maps = block->GetDesc()->maps;
        maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
    }

    MapID id;
    IParamBlock2* block;
    Interface* ip;
    ParamMap2UserDlgProc* userProc;
    HWND hwnd = nullptr;
    ParamControls controls;
};

}  // namespace

IParamMap2* CreateCPParamMap2(MapID map_id, IParamBlock2* pb, Interface* ip, HINSTANCE hInst, const MCHAR* dlgTemplate,
                              const MCHAR* title, DWORD, ParamMap2UserDlgProc* dlgProc) {
    if (!pb || !ip) return nullptr;
    auto map = std::make_unique<ParamMap2>(map_id, pb, ip, dlgProc);
    if (!map->Open(hInst, dlgTemplate, title)) {
        // A map that never opened has no procedure of its own to delete.
        map->SetUserDlgProc(nullptr);
        return nullptr;
    }
    return map.release();
}

void DestroyCPParamMap2(IParamMap2* map) { delete map; }
