#pragma once
// A list window of each kind on a parent that writes down the list's notifications, with scene
// nodes to list. Clicks and the wheel arrive as the user's input through the message queue; the
// selection shows through the values the views write into the flagged entries.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "buffer_dc.h"
#include "input_injector.h"
#include "message_pump.h"
#include "plugin/module_state.h"
#include "terrain/insert_list_view.h"
#include "terrain/list_view_class_desc.h"
#include "terrain/platform_list_view.h"
#include "terrain/spline_list_view.h"
#include "terrain/uvwmap_list_view.h"
#include "terrain_scene.h"
#include "tri_object.h"

namespace list_view_fixture {

constexpr COLORREF kBackground = 0xDCDCDC;
constexpr COLORREF kSelected = 0xDC9682;
constexpr COLORREF kAnchor = 0xC83200;
constexpr COLORREF kFrame = 0xA0A0A0;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

// The notifications the parent received: the control IDs of its WM_COMMAND messages.
inline std::vector<int>& Notifications() {
    static std::vector<int> ids;
    return ids;
}

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) Notifications().push_back(LOWORD(wParam));
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

class ListViewTest : public terrain_scene::TerrainScene {
protected:
    void SetUp() override {
        TerrainScene::SetUp();
        savedModule = GetModuleInstance();
        SetModuleInstance(GetModuleHandleW(nullptr));
        static const bool registered = [] {
            RegisterSplinesListBoxViewClass();
            RegisterPlatformListBoxViewClass();
            RegisterInsertListBoxViewClass();
            RegisterUVWMapListBoxViewClass();
            const WNDCLASSW wc{0, ParentProc, 0, 0, GetModuleInstance(), nullptr, nullptr, nullptr, nullptr,
                               L"ListParent"};
            return RegisterClassW(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        // Away from the command panel, which other tests click in.
        parent = CreateWindowExW(0, L"ListParent", L"", WS_POPUP | WS_VISIBLE, 3000, 0, 300, 300, nullptr,
                                 nullptr, GetModuleInstance(), nullptr);
        Notifications().clear();
    }
    void TearDown() override {
        DestroyWindow(parent);
        PumpMessages();
        SetModuleInstance(savedModule);
        TerrainScene::TearDown();
    }

    // A list window of the class, as the rollouts' templates size it (104 x 96 dialog units).
    HWND MakeList(const wchar_t* className) {
        return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE, 2, 2, 156, 156, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1179)), GetModuleInstance(),
                               nullptr);
    }

    static INode* AddMesh(const MCHAR* name, COLORREF wire) {
        INode* n = TheHost().CreateObjectNode(new TriObject);
        n->SetName(name);
        n->SetWireColor(wire);
        return n;
    }
    static INode* AddNamedShape(const MCHAR* name, COLORREF wire) {
        INode* n = AddShape({Point3(0, 0, 0), Point3(1, 0, 0)});
        n->SetName(name);
        n->SetWireColor(wire);
        return n;
    }

    // A left click at y in the list, with MK_SHIFT and MK_CONTROL as held.
    static void Click(HWND list, int y, WPARAM keys = 0) {
        InjectClick(list, {20, y}, keys);
        PumpMessages();
    }

    // The entries whose selection flag is set: the view writes a marker into them, which is then
    // taken back.
    std::set<int> Flagged(EntryListView& view, ParamID p, int marker) {
        std::vector<int> kept(kListSize);
        for (int i = 0; i < kListSize; ++i) kept[i] = block->GetInt(p, 0, i);
        view.SetSelectedValue(p, marker);
        std::set<int> flagged;
        for (int i = 0; i < kListSize; ++i) {
            if (block->GetInt(p, 0, i) == marker) flagged.insert(i);
            block->SetValue(p, 0, kept[i], i);
        }
        return flagged;
    }

    static PixelBuffer Painted(ListBoxView& view, HWND list) {
        RECT client;
        GetClientRect(list, &client);
        PixelBuffer buffer;
        buffer.Resize(client.right, client.bottom, 0x123456);
        HDC dc = CreateBufferDC(buffer, list);
        view.Paint(dc);
        DeleteBufferDC(dc);
        return buffer;
    }

    static int ScrollMax(HWND list) {
        int low = -1, high = -1;
        GetScrollRange(list, SB_VERT, &low, &high);
        return high;
    }

    HWND parent = nullptr;

private:
    HINSTANCE savedModule = nullptr;
};

}  // namespace list_view_fixture
