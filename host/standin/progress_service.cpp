/*
 * Turns progress calls into events for the listener. Start runs fn on the calling thread before
 * returning, and always returns TRUE.
 */
#include "progress_service.h"

void ProgressService::emit(const ProgressEvent& e) {
    if (listener) listener(e);
}

BOOL ProgressService::Start(MSTR title, LPTHREAD_START_ROUTINE fn, LPVOID arg) {
    emit({ProgressEvent::Start, std::move(title), 0});
    if (fn) fn(arg);
    return TRUE;
}

void ProgressService::Update(int percent) { emit({ProgressEvent::Update, MSTR(), percent}); }

void ProgressService::End() { emit({ProgressEvent::End, MSTR(), 0}); }
