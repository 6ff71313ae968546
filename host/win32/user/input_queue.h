#pragma once
// The raw input that the stand-in's injector queues and the message queue turns into messages
// when it hands them out, as Windows turns hardware input into messages for the window that is
// under the pointer, holds the capture or has the focus at that moment.
#include "../windows.h"

struct InputEvent {
    UINT message = 0;      // WM_MOUSEMOVE, WM_[LRM]BUTTONDOWN/UP, WM_MOUSEWHEEL, WM_KEYDOWN or WM_KEYUP
    POINT screen{};        // mouse input: the pointer's screen position
    short wheelDelta = 0;  // WM_MOUSEWHEEL
    int virtualKey = 0;    // key input
};

// Queues the input behind every input queued before it.
void QueueInput(const InputEvent& event);

// Sets the key state and the pointer as the input leaves them: only key input moves the keys.
void ApplyInputState(const InputEvent& event);
// The MK_ flags of the buttons and keys held now.
WPARAM MouseKeyFlags();
