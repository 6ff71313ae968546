#pragma once
// The window classes of the four list windows, registered when the library loads. Their windows
// are made from the rollouts' dialog templates and stay plain windows that paint nothing until a
// rollout attaches its view to them.
#include <windows.h>

ATOM RegisterSplinesListBoxViewClass();
ATOM RegisterPlatformListBoxViewClass();
ATOM RegisterInsertListBoxViewClass();
ATOM RegisterUVWMapListBoxViewClass();
