/*
 * Drains the calling thread's queue with PeekMessageW, translating and dispatching each message
 * until none is left or WM_QUIT is removed.
 */
#include "message_pump.h"

int PumpMessages(bool* quit) {
    if (quit) *quit = false;
    int count = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            if (quit) *quit = true;
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        ++count;
    }
    return count;
}
