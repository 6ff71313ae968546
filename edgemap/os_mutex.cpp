#include "edgemap/os_mutex.h"

namespace OsMng {

CSuperMutex::CSuperMutex() = default;
CSuperMutex::~CSuperMutex() = default;

CGenericMutex::CGenericMutex() = default;
CGenericMutex::~CGenericMutex() = default;

// A failed creation leaves a null handle; every later call on it then fails quietly.
CMutex::CMutex() { m_handle = CreateMutexW(nullptr, FALSE, nullptr); }

CMutex::~CMutex() { CloseHandle(m_handle); }

void CMutex::lock() { WaitForSingleObject(m_handle, INFINITE); }

void CMutex::unlock() { ReleaseMutex(m_handle); }

bool CMutex::trylock() {
    // An abandoned mutex is owned by the caller after the wait just as a free one is; reporting
    // failure there would leave the caller holding a lock it never releases.
    const DWORD result = WaitForSingleObject(m_handle, 0);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

CCriticalSection::CCriticalSection() { InitializeCriticalSection(&m_section); }

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_section); }

void CCriticalSection::lock() { EnterCriticalSection(&m_section); }

void CCriticalSection::unlock() { LeaveCriticalSection(&m_section); }

bool CCriticalSection::trylock() { return false; }

}  // namespace OsMng
