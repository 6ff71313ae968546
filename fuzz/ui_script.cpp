// Scripts for the ui command as they come from outside: any bytes are read as a script and either
// give actions or one error line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "ui_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<UiAction> actions;
    std::string error;
    if (!ReadUiScript(std::string_view(reinterpret_cast<const char*>(data), size), actions, error) &&
        (error.empty() || error.find('\n') != std::string::npos))
        __builtin_trap();
    return 0;
}
