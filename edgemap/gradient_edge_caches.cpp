// The texture map's per-node edge caches. The list is guarded by the map's lock; a cache, once
// built, is never changed, and shared ownership keeps it alive for a thread still shading with it
// after another thread cleared the list.
//
// Every thread also remembers its last few lookups. A remembered cache is the one the locked
// lookup would find as long as the map's cache generation has not moved on, so a render thread
// takes the lock only for the first sample of each node after a clear, and the threads never
// write to a shared cache line while they shade.
#include "edgemap/gradient_edge.h"

namespace {

// Unique over the process and its maps: a map made where an old one lived starts afresh.
std::atomic<uint64_t> generationSource{1};

struct RememberedCache {
    const GradientEdge* map = nullptr;
    uint64_t generation = 0;
    ULONG handle = 0;
    std::shared_ptr<const EdgeCache> cache;
};

constexpr int kRemembered = 4;
thread_local RememberedCache remembered[kRemembered];
thread_local int nextRemembered = 0;

// Keeps the lock for a scope.
class Hold {
public:
    explicit Hold(OsMng::CMutex& m) : mutex(m) { mutex.lock(); }
    ~Hold() { mutex.unlock(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    OsMng::CMutex& mutex;
};

}  // namespace

const std::shared_ptr<const EdgeCache>& GradientEdge::GetEdgeCache(ULONG handle, TimeValue t) {
    const uint64_t generation = cacheGeneration.load(std::memory_order_acquire);
    for (const RememberedCache& r : remembered)
        if (r.map == this && r.generation == generation && r.handle == handle) return r.cache;

    RememberedCache found{this, 0, handle, nullptr};
    {
        Hold hold(lock);
        found.generation = cacheGeneration.load(std::memory_order_relaxed);
        for (const auto& cache : edgeCaches)
            if (cache->nodeHandle == handle) {
                found.cache = cache;
                break;
            }
        if (!found.cache) {
            found.cache = BuildEdgeCache(handle, *this, t);
            edgeCaches.push_back(found.cache);
        }
    }
    RememberedCache& slot = remembered[nextRemembered];
    nextRemembered = (nextRemembered + 1) % kRemembered;
    slot = std::move(found);
    return slot.cache;
}

void GradientEdge::ClearEdgeCaches() {
    Hold hold(lock);
    for (auto& cache : edgeCaches) cache.reset();
    edgeCaches.clear();
    cacheGeneration.store(generationSource.fetch_add(1, std::memory_order_relaxed), std::memory_order_release);
}
