#pragma once
// The fitting sweep of one refinement level, resolved once for the level's ten sweeps: each visited
// sample's cell and bilinear weights, and how far the pass before must be when a pass takes it.
//
// A sample reads and writes the four corners of its cell, so the sweep is a chain: each sample sees
// the corrections of every earlier sample that shares a corner. The four passes run side by side
// instead of one after the other: a pass takes a sample only once the pass before it is past every
// sample that shares a corner with that one (or a little further). Every node is then touched by
// the same samples in the same order as in passes run one after the other, so the grid's bits are
// the same; but the processor works on four independent chains at once, and a pass finds the grid
// rows the pass before it has just used still in the cache. With the builder's threads the passes
// are shared out among up to four threads, each telling the next how far its last pass is; a thread
// whose first pass must wait sleeps rather than spin (builder/pass_progress.h).
#include <array>
#include <memory>

#include "builder/pass_progress.h"

class SurfaceBuilder;

class FitPlan {
public:
    // Resolves the samples that the builder's sweep visits at this stride on its current grid. When
    // the plan's arrays cannot be allocated, the sweeps run the passes one after the other instead.
    // The plan reads the builder's samples and grid size again only then.
    FitPlan(const SurfaceBuilder& builder, int stride);
    FitPlan(const FitPlan&) = delete;
    FitPlan& operator=(const FitPlan&) = delete;

    // The four passes of the sweep over heights, the grid the plan was made for.
    void Sweep(float* heights);

    // The passes one after the other, sample by sample.
    static void SweepInOrder(const SurfaceBuilder& builder, int stride, float* heights);

    static constexpr int kPasses = 4;

private:
    // Passes first .. end - 1, side by side; the passes before first run on other threads.
    void SweepPasses(float* heights, int first, int end);

    struct Record {
        int node;  // lower-left corner of the sample's cell
        int need;  // a sample at or after the last one that shares a corner with it
        float fx, fy, z;
    };

    const SurfaceBuilder& builder;
    const int stride;
    int nodeCount = 0;
    int count = 0;
    std::unique_ptr<Record[]> records;
    // How far each pass is, for the thread that runs the pass after it.
    std::array<PassProgress, kPasses> progress;
};
