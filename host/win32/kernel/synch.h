#pragma once
// Win32 synchronisation objects: mutex objects reached through handles, and critical sections.
// Both are re-entrant for the owning thread, which must release once per successful acquisition.
// A mutex whose owning thread ends without releasing it is abandoned: the next wait acquires it
// and reports WAIT_ABANDONED. Handle values are never reused within a process, so a closed
// handle stays invalid instead of naming some later object.
#include "../wintypes.h"

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The record is the platform's; callers only hand its address to the calls below.
struct CRITICAL_SECTION {
    void* LockSemaphore;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED = 0x00000080;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Creates an unnamed mutex (names are not supported: a named request fails with null).
HANDLE WINAPI CreateMutexW(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCWSTR lpName);
// WAIT_OBJECT_0 or WAIT_ABANDONED when the caller now owns the object, WAIT_TIMEOUT when the
// time-out ran out first (at once for 0), WAIT_FAILED for a handle that names no waitable object.
DWORD WINAPI WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// FALSE when the caller does not own the mutex.
BOOL WINAPI ReleaseMutex(HANDLE hMutex);
// FALSE for a handle that is not open.
BOOL WINAPI CloseHandle(HANDLE hObject);

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Non-zero when the caller now holds the section (also when it already held it).
BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
