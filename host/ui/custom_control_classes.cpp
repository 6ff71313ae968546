/*
 * Registers the four custom control window classes, each with its own state type, under the given
 * module handle.
 */
#include "custom_control_classes.h"

#include "color_swatch.h"
#include "cust_button.h"
#include "cust_edit.h"
#include "spinner_window.h"

void RegisterCustomControlClasses(HINSTANCE host) {
    RegisterControlClass<CustButtonWindow>(host);
    RegisterControlClass<CustEditWindow>(host);
    RegisterControlClass<SpinnerWindow>(host);
    RegisterControlClass<ColorSwatchWindow>(host);
}
