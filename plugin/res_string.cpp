#include "plugin/res_string.h"

#include <iterator>
#include "plugin/module_state.h"
#include <windows.h>

namespace {
MCHAR stringBuffer[256];
}

MCHAR* LoadResString(int id) {
    const HINSTANCE module = GetModuleInstance();
    if (!module) return nullptr;
    // The host's string width decides which form of the table the buffer receives.
#if HOST_RELEASE >= 2013
    const int count = LoadStringW(module, static_cast<UINT>(id), stringBuffer, std::size(stringBuffer));
#else
    const int count = LoadStringA(module, static_cast<UINT>(id), stringBuffer, std::size(stringBuffer));
#endif
    return count > 0 ? stringBuffer : nullptr;
}
