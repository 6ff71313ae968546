/*
 * Lists the window classes every process gets without registering them, as complete WNDCLASSEXW
 * records. They are handed out as a read-only span for class lookup to search.
 */
#include "system_classes.h"

#include <iterator>
#include "dialogs.h"

namespace {

// Standard controls keep a pointer to their state in their first extra bytes.
constexpr int StatePointer = sizeof(void*);

// Button and ComboBox reserve one pointer of window extra bytes for their state; the "#32770"
// dialog class runs DefDlgProcW with DLGWINDOWEXTRA bytes. Static and ComboLBox have none.
const WNDCLASSEXW classes[] = {
    {sizeof(WNDCLASSEXW), CS_DBLCLKS | CS_GLOBALCLASS, StaticWndProc, 0, 0, nullptr, nullptr, nullptr, nullptr,
     nullptr, L"Static", nullptr},
    {sizeof(WNDCLASSEXW), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS, ButtonWndProc, 0, StatePointer,
     nullptr, nullptr, nullptr, nullptr, nullptr, L"Button", nullptr},
    {sizeof(WNDCLASSEXW), CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS, ComboBoxWndProc, 0, StatePointer,
     nullptr, nullptr, nullptr, nullptr, nullptr, L"ComboBox", nullptr},
    {sizeof(WNDCLASSEXW), CS_DBLCLKS | CS_GLOBALCLASS, ComboListWndProc, 0, 0, nullptr, nullptr, nullptr, nullptr,
     nullptr, L"ComboLBox", nullptr},
    {sizeof(WNDCLASSEXW), CS_DBLCLKS | CS_GLOBALCLASS, DefDlgProcW, 0, DLGWINDOWEXTRA, nullptr, nullptr, nullptr,
     nullptr, nullptr, L"#32770", nullptr},
};

}  // namespace

// The span views a static array, so it stays valid for the program's whole life.
std::span<const WNDCLASSEXW> SystemWindowClasses() { return classes; }
