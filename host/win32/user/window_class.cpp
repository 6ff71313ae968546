/*
 * Keeps every window class of the process in one list guarded by classesLock and answers
 * registration and lookup from it. Each public entry point takes the lock and first registers the
 * system classes once, so that a lookup with a null module finds them before any module has
 * registered anything. Each entry keeps its own copy of the name and points fields.lpszClassName
 * at it. Atoms are handed out in list order from FirstClassAtom, and entries are never removed.
 */
#include "window_class.h"

#include <cwctype>
#include <list>
#include <mutex>
#include <string>
#include "module_resources.h"
#include "system_classes.h"
#include "window_record.h"

namespace {

struct WindowClass {
    ATOM atom;
    std::wstring name;  // the class keeps its own copy; the caller's string may not outlive the call
    WNDCLASSEXW fields;
};

// Class atoms come from the range Windows uses for registered classes.
constexpr ATOM FirstClassAtom = 0xC000;

std::mutex classesLock;

// A list keeps each class at one address for its life.
std::list<WindowClass>& Classes() {
    // The list is allocated and never deleted, so it is still there for code that runs during
    // static destruction at process exit.
    static auto& classes = *new std::list<WindowClass>;
    return classes;
}

// Matches whole strings character by character through std::towlower; b must be null-terminated.
// For example "Button" matches "BUTTON", while "BUTTONX" runs out of a first and then fails the
// final check because b[6] is not the terminator.
bool SameName(const std::wstring& a, LPCWSTR b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return i == a.size() && !b[i];
}

bool Names(const WindowClass& c, LPCWSTR name) {
    return IS_INTRESOURCE(name) ? c.atom == reinterpret_cast<UINT_PTR>(name) : SameName(c.name, name);
}

WindowClass* Find(HINSTANCE module, LPCWSTR name) {
    for (WindowClass& c : Classes())
        if (c.fields.hInstance == module && Names(c, name)) return &c;
    return nullptr;
}

WindowClass* FindGlobal(LPCWSTR name) {
    for (WindowClass& c : Classes())
        if ((c.fields.style & CS_GLOBALCLASS) && Names(c, name)) return &c;
    return nullptr;
}

ATOM RegisterLocked(const WNDCLASSEXW& fields) {
    if (Find(fields.hInstance, fields.lpszClassName)) return 0;
    // Atoms run from 0xC000 to 0xFFFF, so at most 0x4000 classes fit; the size is checked before
    // the atom is computed so the WORD cannot wrap.
    if (Classes().size() >= 0x10000u - FirstClassAtom) return 0;
    const auto atom = static_cast<ATOM>(FirstClassAtom + Classes().size());
    WindowClass& c = Classes().emplace_back(WindowClass{atom, fields.lpszClassName, fields});
    // The entry's name copy is reached through the list node, which does not move, so
    // lpszClassName keeps pointing at it for the life of the process.
    c.fields.lpszClassName = c.name.c_str();
    return atom;
}

// The system's classes belong to no module; they are there before anyone looks for a class.
void RegisterSystemClassesLocked() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const WNDCLASSEXW& fields : SystemWindowClasses()) RegisterLocked(fields);
}

ATOM Register(const WNDCLASSEXW& fields) {
    // Registering needs a string to copy as the name, so a missing name and an atom in place of a
    // name are both refused.
    if (!fields.lpszClassName || IS_INTRESOURCE(fields.lpszClassName)) return 0;
    std::lock_guard lock(classesLock);
    RegisterSystemClassesLocked();
    return RegisterLocked(fields);
}

}  // namespace

ATOM WINAPI RegisterClassW(const WNDCLASSW* lpWndClass) {
    if (!lpWndClass) return 0;
    const WNDCLASSW& w = *lpWndClass;
    return Register(WNDCLASSEXW{sizeof(WNDCLASSEXW), w.style, w.lpfnWndProc, w.cbClsExtra, w.cbWndExtra,
                                w.hInstance, w.hIcon, w.hCursor, w.hbrBackground, w.lpszMenuName,
                                w.lpszClassName, nullptr});
}

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* lpWndClass) {
    if (!lpWndClass || lpWndClass->cbSize != sizeof(WNDCLASSEXW)) return 0;
    return Register(*lpWndClass);
}

BOOL WINAPI GetClassInfoExW(HINSTANCE hInstance, LPCWSTR lpszClass, LPWNDCLASSEXW lpWndClass) {
    if (!lpszClass || !lpWndClass) return FALSE;
    std::lock_guard lock(classesLock);
    RegisterSystemClassesLocked();
    // Only the given module's classes are searched, not global ones; a null hInstance reaches the
    // system classes.
    const WindowClass* c = Find(hInstance, lpszClass);
    if (!c) return FALSE;
    *lpWndClass = c->fields;
    return c->atom;
}

const WNDCLASSEXW* FindClassForWindow(HINSTANCE module, LPCWSTR name, ATOM& atom) {
    if (!name) return nullptr;
    std::lock_guard lock(classesLock);
    RegisterSystemClassesLocked();
    const WindowClass* c = Find(module, name);
    if (!c) c = FindGlobal(name);
    // The system classes are registered with a null hInstance, so they come last in this order.
    if (!c) c = Find(nullptr, name);
    if (!c) return nullptr;
    atom = c->atom;
    return &c->fields;
}
