#pragma once
// The lock classes this library exports for other modules. Only OsMng::CMutex is used inside the
// library: the edge-distance texture map guards its edge caches with one.
#include <windows.h>

// Exported from the module by name, whatever the default symbol visibility.
#define OSMNG_EXPORT __declspec(dllexport)

namespace OsMng {

// The lock interface. Virtual slots in order: destructor, lock, unlock, trylock; other modules
// rely on that order.
// The destructor is declared first so that it takes the first slot.
class OSMNG_EXPORT CSuperMutex {
protected:
    CSuperMutex();
    virtual ~CSuperMutex();

public:
    CSuperMutex(const CSuperMutex&) = delete;
    CSuperMutex& operator=(const CSuperMutex&) = delete;

    virtual void lock() = 0;
    virtual void unlock() = 0;
    virtual bool trylock() = 0;
};

// Base of the locks over a Windows object; holds the handle that a handle-based lock uses.
class OSMNG_EXPORT CGenericMutex : public CSuperMutex {
protected:
    CGenericMutex();
    ~CGenericMutex() override;

    HANDLE m_handle;  // set by the derived lock that uses it
};

// A lock over an unnamed Windows mutex object, re-entrant for the owning thread.
class OSMNG_EXPORT CMutex : public CGenericMutex {
public:
    CMutex();
    ~CMutex() override;

    void lock() override;
    void unlock() override;
    // True when the caller now owns the mutex, including when it already did. A mutex left
    // behind by a thread that ended while owning it is taken over, and counts as success.
    bool trylock() override;
};

// A lock over a Windows critical section. It cannot be tried: trylock always fails.
class OSMNG_EXPORT CCriticalSection : public CGenericMutex {
public:
    CCriticalSection();
    ~CCriticalSection() override;

    void lock() override;
    void unlock() override;
    bool trylock() override;

private:
    CRITICAL_SECTION m_section;
};

}  // namespace OsMng
