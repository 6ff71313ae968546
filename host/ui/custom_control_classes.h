#pragma once
// Registers the host's custom control classes ("CustButton", "CustEdit", "SpinnerControl",
// "ColorSwatch") for every module, under the host's own module handle; a second call does nothing.
#include "windows.h"

void RegisterCustomControlClasses(HINSTANCE host);
