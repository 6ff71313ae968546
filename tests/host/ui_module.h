#pragma once
// Dialog templates and strings registered under a made-up module handle for one test's life, and
// the host's window classes that the templates name.
#include <utility>
#include <vector>
#include "host_window_classes.h"
#include "module_resources.h"

class UiModule {
public:
    UiModule(std::vector<DialogResource> dialogs, std::vector<ResourceString> strings = {})
        : dialogs(std::move(dialogs)), strings(std::move(strings)) {
        RegisterHostWindowClasses();
        resources.dialogs = this->dialogs;
        resources.strings = this->strings;
        RegisterModuleResources(Handle(), &resources);
    }
    ~UiModule() { UnregisterModuleResources(Handle(), &resources); }
    UiModule(const UiModule&) = delete;
    UiModule& operator=(const UiModule&) = delete;

    // The object's own address: unique while it lives, and no real module's.
    HINSTANCE Handle() const { return reinterpret_cast<HINSTANCE>(const_cast<UiModule*>(this)); }

private:
    std::vector<DialogResource> dialogs;
    std::vector<ResourceString> strings;
    ModuleResources resources;
};

// A control of a dialog template, visible, at a place in dialog units.
inline DialogItemResource Item(const wchar_t* windowClass, const wchar_t* text, DWORD id, DWORD style, short x,
                               short y, short cx, short cy) {
    return {windowClass, text, id, WS_CHILD | WS_VISIBLE | style, 0, x, y, cx, cy};
}

// A dialog template in the shell font.
inline DialogResource Dialog(WORD id, DWORD style, short cx, short cy, std::span<const DialogItemResource> items) {
    return {id, false, style, 0, 0, 0, cx, cy, L"", 8, L"MS Shell Dlg", 400, 0, 0, items};
}
