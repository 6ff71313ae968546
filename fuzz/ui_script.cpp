// Scripts for the ui command as they come from outside: any bytes are read as a script and either
// give actions whose numbers the actions can send or one error line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "ui_script.h"

namespace {

// What a mouse message carries: 16 signed bits for each coordinate and for the wheel's delta.
bool FitsMessage(int v) { return v >= -32768 && v <= 32767; }

bool FitsChannel(int v) { return v >= 0 && v <= 255; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<UiAction> actions;
    std::string error;
    if (!ReadUiScript(std::string_view(reinterpret_cast<const char*>(data), size), actions, error) &&
        (error.empty() || error.find('\n') != std::string::npos))
        __builtin_trap();
    // Every number read is one the action can send as it stands.
    for (const UiAction& a : actions)
        if (!FitsMessage(a.x) || !FitsMessage(a.y) || !FitsMessage(a.amount) || !FitsChannel(a.colour[0]) ||
            !FitsChannel(a.colour[1]) || !FitsChannel(a.colour[2]))
            __builtin_trap();
    return 0;
}
