// Colour ramp evaluation, once per shading sample: the default ramp and a ramp of 32 markers,
// against a plain mix of two colours as the floor. Target: the default ramp within 10x of the mix.
#include <benchmark/benchmark.h>

#include "edgemap/gradient_ramp.h"

namespace {

constexpr int Samples = 1024;

float SampleDistance(int i) { return static_cast<float>(i) / (Samples - 1); }

void PlainMix(benchmark::State& state) {
    const AColor black(0.0f, 0.0f, 0.0f, 1.0f), white(1.0f, 1.0f, 1.0f, 1.0f);
    for (auto _ : state) {
        for (int i = 0; i < Samples; ++i) {
            float x = SampleDistance(i);
            benchmark::DoNotOptimize(x);
            AColor c((1.0f - x) * black.r + x * white.r, (1.0f - x) * black.g + x * white.g,
                     (1.0f - x) * black.b + x * white.b, (1.0f - x) * black.a + x * white.a);
            benchmark::DoNotOptimize(c);
        }
    }
    state.SetItemsProcessed(state.iterations() * Samples);
}

void Evaluate(benchmark::State& state, const GradientRamp& ramp) {
    ShadeContext sc;
    for (auto _ : state) {
        for (int i = 0; i < Samples; ++i) {
            float x = SampleDistance(i);
            benchmark::DoNotOptimize(x);
            AColor c = ramp.EvaluateRamp(x, sc);
            benchmark::DoNotOptimize(c);
        }
    }
    state.SetItemsProcessed(state.iterations() * Samples);
}

void DefaultRamp(benchmark::State& state) { Evaluate(state, GradientRamp()); }

void RampOf32Markers(benchmark::State& state) {
    GradientRamp ramp;
    ramp.markers.clear();
    for (int i = 0; i < 32; ++i) {
        const float p = static_cast<float>(i) / 31.0f;
        ramp.markers.emplace_back(p, AColor(p, 1.0f - p, 0.5f, 1.0f), AColor(0.0f, 0.0f, 0.0f, 0.0f), 1, 1,
                                  i % 5, (i + 2) % 5);
    }
    Evaluate(state, ramp);
}

}  // namespace

BENCHMARK(PlainMix);
BENCHMARK(DefaultRamp);
BENCHMARK(RampOf32Markers);

BENCHMARK_MAIN();
