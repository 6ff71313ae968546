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
