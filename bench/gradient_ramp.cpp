// Colour ramp evaluation, once per shading sample: the default ramp and a ramp of 32 markers,
// against a plain mix of two colours as the floor. Target: the default ramp within 10x of the mix.
//
// Each ramp benchmark times a pass of the mix over the same distances right after each pass of
// the ramp, so the ratio (counter vs_plain_mix) compares the two under the same load, and reports
// the ramp's own time as the benchmark's time.
#include <benchmark/benchmark.h>

#include <chrono>

#include "edgemap/gradient_ramp.h"

namespace {

constexpr int Samples = 1024;

float SampleDistance(int i) { return static_cast<float>(i) / (Samples - 1); }

AColor PlainMix(const AColor& from, const AColor& to, float x) {
    return AColor((1.0f - x) * from.r + x * to.r, (1.0f - x) * from.g + x * to.g,
                  (1.0f - x) * from.b + x * to.b, (1.0f - x) * from.a + x * to.a);
}

// Seconds one pass over the sample distances takes. The distance is hidden from the optimiser so
// that no pass folds into a constant, and every colour is kept.
template <class ColorAt>
double TimePass(const ColorAt& colorAt) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Samples; ++i) {
        float x = SampleDistance(i);
        benchmark::DoNotOptimize(x);
        AColor c = colorAt(x);
        benchmark::DoNotOptimize(c);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The mix alone, for its samples per second.
void PlainMixOnly(benchmark::State& state) {
    const AColor black(0.0f, 0.0f, 0.0f, 1.0f), white(1.0f, 1.0f, 1.0f, 1.0f);
    for (auto _ : state) state.SetIterationTime(TimePass([&](float x) { return PlainMix(black, white, x); }));
    state.SetItemsProcessed(state.iterations() * Samples);
}

// The ramp, and beside it the mix of its first and last colours over the same distances.
void Evaluate(benchmark::State& state, const GradientRamp& ramp) {
    ShadeContext sc;
    const AColor from = ramp.markers.front().baseColor, to = ramp.markers.back().baseColor;
    double rampSeconds = 0.0, mixSeconds = 0.0;
    for (auto _ : state) {
        const double pass = TimePass([&](float x) { return ramp.EvaluateRamp(x, sc); });
        mixSeconds += TimePass([&](float x) { return PlainMix(from, to, x); });
        rampSeconds += pass;
        state.SetIterationTime(pass);
    }
    state.SetItemsProcessed(state.iterations() * Samples);
    state.counters["vs_plain_mix"] = rampSeconds / mixSeconds;
}

void DefaultRamp(benchmark::State& state) { Evaluate(state, GradientRamp()); }

// Every law on both sides, in a rotation, so the walk down the ramp meets all of them.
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

BENCHMARK(PlainMixOnly)->UseManualTime();
BENCHMARK(DefaultRamp)->UseManualTime();
BENCHMARK(RampOf32Markers)->UseManualTime();

BENCHMARK_MAIN();
