// Typing into a host edit field key by key through the message queue, as a ui script types a
// text: the time a character takes must not grow with the text (the complexity line says so), or
// a long text takes minutes.
#include <benchmark/benchmark.h>

#include <string>
#include <windows.h>
#include "host_window_classes.h"
#include "input_injector.h"
#include "message_pump.h"

namespace {

void TypeIntoEdit(benchmark::State& state) {
    RegisterHostWindowClasses();
    const HWND field = CreateWindowExW(0, L"CustEdit", L"", WS_POPUP | WS_VISIBLE, 0, 0, 120, 16, nullptr, nullptr,
                                       nullptr, nullptr);
    const std::wstring text(static_cast<std::size_t>(state.range(0)), L'7');
    for (auto _ : state) {
        SetWindowTextW(field, L"");
        SetFocus(field);
        InjectText(text);
        PumpMessages();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    DestroyWindow(field);
}
BENCHMARK(TypeIntoEdit)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
