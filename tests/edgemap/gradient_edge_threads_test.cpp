// Render threads shading one texture map while another thread clears its edge caches.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <random>
#include <thread>
#include <vector>
#include "gradient_edge_fixtures.h"

namespace {

class GradientEdgeThreads : public ::testing::Test {
protected:
    void SetUp() override {
        node = GridScene(30);
        MarkBy(*map, 1.5f, ge_matid);
    }
    void TearDown() override { TheHost().ResetScene(); }

    MapPtr map = NewGradientEdge();
    INode* node = nullptr;
};

TEST_F(GradientEdgeThreads, ThreadsAskingForOneNewNodeShareOneCache) {
    constexpr int kThreads = 6;
    std::barrier start(kThreads);
    std::vector<const EdgeCache*> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = map->GetEdgeCache(node->GetHandle(), 0).get();
        });
    for (std::thread& t : threads) t.join();
    for (const EdgeCache* cache : seen) EXPECT_EQ(cache, seen[0]);
}

// Threads that looked a node up and then shade no more, as a render's idle workers do: once the
// caches are cleared, or the map is gone, none of its caches may be kept for them, and their next
// lookups find what is there now.
TEST_F(GradientEdgeThreads, NoIdleThreadKeepsACacheOnceClearedOrItsMapGone) {
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "map deleted" : "caches cleared");
        SetUp();
        constexpr int kThreads = 4;
        std::barrier step(kThreads + 1);
        std::vector<std::weak_ptr<const EdgeCache>> seen(kThreads);
        std::vector<int> freshFound(kThreads, 0);
        MapPtr other = NewGradientEdge();
        MarkBy(*other, 1.5f, ge_matid);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&, i] {
                // More maps than a thread remembers caches, so that the first lookup's slot is
                // taken again afterwards.
                seen[i] = map->GetEdgeCache(node->GetHandle(), 0).Watch();
                step.arrive_and_wait();
                step.arrive_and_wait();
                GradientEdge& now = deleted ? *other : *map;
                for (int k = 0; k < 6; ++k) {
                    const EdgeCacheLease lease = now.GetEdgeCache(node->GetHandle() + ULONG(k % 2), 0);
                    freshFound[i] += lease && !lease->segments.empty();
                }
            });
        step.arrive_and_wait();
        if (deleted) map.reset();
        else map->ClearEdgeCaches();
        for (const auto& cache : seen) EXPECT_TRUE(cache.expired());
        step.arrive_and_wait();
        for (std::thread& t : threads) t.join();
        for (int found : freshFound) EXPECT_EQ(found, 3);
        other.reset();
        map = NewGradientEdge();
    }
}

// A shading thread amid its sample keeps its cache while another thread clears, and lets it go
// when the sample is done.
TEST_F(GradientEdgeThreads, ALeaseKeepsItsCacheThroughAClearAndNotBeyond) {
    std::barrier leased(2);
    std::weak_ptr<const EdgeCache> watch;
    std::size_t segments = 0;
    std::thread shader([&] {
        const EdgeCacheLease lease = map->GetEdgeCache(node->GetHandle(), 0);
        watch = lease.Watch();
        leased.arrive_and_wait();
        EXPECT_FALSE(watch.expired());
        segments = lease->segments.size();
    });
    leased.arrive_and_wait();
    std::thread clearer([&] { map->ClearEdgeCaches(); });
    shader.join();
    clearer.join();
    EXPECT_GT(segments, 0u);
    EXPECT_TRUE(watch.expired());
}

TEST_F(GradientEdgeThreads, ShadingGivesTheSameColoursWhileCachesAreClearedAndRebuilt) {
    std::vector<Point3> points;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> along(0.0f, 30.0f);
    for (int i = 0; i < 400; ++i) points.emplace_back(along(random), along(random), 0.0f);
    auto shade = [&](std::vector<AColor>& out) {
        ShadeContext sc;
        sc.node = node;
        out.clear();
        for (const Point3& p : points) {
            sc.NewSample();
            sc.point = p;
            out.push_back(map->EvalColor(sc));
        }
    };
    std::vector<AColor> expected;
    shade(expected);

    // The shaders go on until the caches have been cleared under them several times, however
    // fast their rounds run.
    constexpr int kShaders = 5;
    constexpr int kClears = 10;
    std::atomic<int> running{kShaders};
    std::atomic<int> clears{0};
    std::vector<int> mismatches(kShaders, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kShaders; ++t)
        threads.emplace_back([&, t] {
            std::vector<AColor> got;
            for (int round = 0; round < 30 || clears < kClears; ++round) {
                shade(got);
                for (std::size_t i = 0; i < got.size(); ++i) mismatches[t] += got[i] == expected[i] ? 0 : 1;
            }
            --running;
        });
    while (running > 0) {
        map->ClearEdgeCaches();
        ++clears;
        std::this_thread::yield();
    }
    for (std::thread& t : threads) t.join();
    EXPECT_GE(clears, kClears);
    for (int m : mismatches) EXPECT_EQ(m, 0);
}

}  // namespace
