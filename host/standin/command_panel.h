#pragma once
// The host's command panel: one window in which the rollouts of what the user edits stand one
// under the other in the order they were added, each below a title bar row that the panel draws.
// The panel is as wide as its widest rollout and as tall as all of them. The material editor stacks
// its rollouts in a panel of its own, a child of the editor's window.
#include <string>
#include <vector>
#include "host_types.h"
#include "windows.h"

class CommandPanel {
public:
    struct Rollup {
        HWND dialog;
        std::wstring title;
    };

    static constexpr wchar_t ClassName[] = L"CommandPanel";
    static void RegisterWindowClass(HINSTANCE host);

    // A top-level panel, or a child of parent with its top left corner at origin.
    explicit CommandPanel(HWND parent = nullptr, POINT origin = {0, 0}) : parent(parent), origin(origin) {}

    // The panel window, made on first use.
    HWND Window();
    // A rollout made as a child dialog of the panel from the template; null when it cannot be made.
    HWND Add(HINSTANCE hInst, LPCWSTR dlgTemplate, DLGPROC proc, std::wstring title, LPARAM param);
    // The same from the host's call: a template named by MAKEINTRESOURCE or by a host string.
    HWND AddPage(HINSTANCE hInst, const MCHAR* dlgTemplate, DLGPROC proc, const MCHAR* title, LPARAM param);
    void Delete(HWND rollup);
    const std::vector<Rollup>& Rollups() const { return rollups; }
    // The title bar of rollup i, in the panel's client coordinates.
    RECT TitleRect(std::size_t i) const;

private:
    static LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void layout();
    void paintTitles();

    HWND parent;
    POINT origin;
    HWND window = nullptr;
    std::vector<Rollup> rollups;
    std::vector<RECT> titles;
};
