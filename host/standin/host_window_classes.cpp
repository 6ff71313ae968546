/*
 * Registers the host's window classes under the module that holds this code.
 */
#include "host_window_classes.h"

#include "command_panel.h"
#include "custom_control_classes.h"
#include "loader.h"
#include "material_editor.h"
#include "sample_slot.h"

void RegisterHostWindowClasses() {
    // The handle that ModuleHandleOf gives for this function's own address, which is the module
    // containing this code.
    HINSTANCE host = ModuleHandleOf(reinterpret_cast<const void*>(&RegisterHostWindowClasses));
    RegisterCustomControlClasses(host);
    CommandPanel::RegisterWindowClass(host);
    MaterialEditor::RegisterWindowClass(host);
    SampleSlot::RegisterWindowClass(host);
}

void RegisterHostWindowClass(HINSTANCE host, const wchar_t* name, WNDPROC proc, HBRUSH background) {
    WNDCLASSW wc{};
    // CS_GLOBALCLASS lets windows from any module of the process use the class. A name that is
    // already registered makes RegisterClassW fail, which leaves the first class in place.
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = host;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    RegisterClassW(&wc);
}
