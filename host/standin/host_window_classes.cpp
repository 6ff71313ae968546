#include "host_window_classes.h"

#include "command_panel.h"
#include "custom_control_classes.h"
#include "loader.h"

void RegisterHostWindowClasses() {
    HINSTANCE host = ModuleHandleOf(reinterpret_cast<const void*>(&RegisterHostWindowClasses));
    RegisterCustomControlClasses(host);
    CommandPanel::RegisterWindowClass(host);
}
