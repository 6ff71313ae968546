#pragma once
// The host's progress bar and the user's cancel request. Its events go to whoever listens (the
// app's terminal bar, a test's recorder).
#include <functional>
#include "host_types.h"

struct ProgressEvent {
    enum Kind { Start, Update, End } kind;
    MSTR title;       // Start only
    int percent = 0;  // Update only
};

class ProgressService {
public:
    void SetListener(std::function<void(const ProgressEvent&)> listener) { this->listener = std::move(listener); }
    // Announces the stage, then runs fn(arg) once, as the host's start does.
    BOOL Start(MSTR title, LPTHREAD_START_ROUTINE fn, LPVOID arg);
    void Update(int percent);
    void End();

    BOOL Cancel() const { return cancel; }
    void SetCancel(BOOL on) { cancel = on; }

private:
    void emit(const ProgressEvent& e);

    BOOL cancel = FALSE;
    std::function<void(const ProgressEvent&)> listener;
};
