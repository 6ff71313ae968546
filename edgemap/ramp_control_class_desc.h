#pragma once
// The ramp control's window class, registered when the library loads, last of the library's
// window classes.
#include <windows.h>

// The result is the registration's, which nobody needs.
ATOM RegisterGradientRampClass();
