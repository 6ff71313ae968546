// The texture map's per-node edge caches. The list is guarded by the map's lock; a cache, once
// built, is never changed, and shared ownership keeps it alive for a thread still shading with it
// after another thread cleared the list.
//
// Every thread also remembers its last few lookups. A remembered cache is the one the locked
// lookup would find as long as the map's cache generation has not moved on, so a render thread
// takes the map's lock only for the first sample of each node after a clear, and the threads never
// write to a shared cache line while they shade. A thread holds its memory's own lock from a lookup
// until it is done with the cache; a clear takes each thread's lock in turn and makes it forget the
// map's caches, so no thread keeps one once the clear and the thread's sample are done, even a
// thread that never looks up again.
#include <algorithm>
#include <mutex>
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

class ThreadCacheMemory {
public:
    // Taken again by the same thread when a clear runs amid its own lease.
    std::recursive_mutex lock;
    RememberedCache remembered[kRemembered];
    int next = 0;
    int leased = -1;  // the slot a lease of this thread holds, if any
};

namespace {

// Every thread's memory. It lives as long as the module: every map runs the module's code, so
// none is left to clear its caches once the module unloads.
struct Registry {
    std::mutex lock;
    std::vector<std::weak_ptr<ThreadCacheMemory>> threads;
};

Registry& registry() {
    static Registry all;
    return all;
}

// The calling thread's memory, made and listed on its first lookup. A clear may still hold it
// for a moment after the thread has ended.
ThreadCacheMemory& ownMemory() {
    thread_local const std::shared_ptr<ThreadCacheMemory> memory = [] {
        auto made = std::make_shared<ThreadCacheMemory>();
        Registry& all = registry();
        std::lock_guard<std::mutex> hold(all.lock);
        std::erase_if(all.threads, [](const std::weak_ptr<ThreadCacheMemory>& t) { return t.expired(); });
        all.threads.push_back(made);
        return made;
    }();
    return *memory;
}

// Makes every thread forget the map's caches. A thread amid a sample holds its memory until the
// sample is done; only a lease of this very thread can be seen here, and its cache, no longer
// tied to the map, stays until the lease ends. The list of threads is let go before any thread's
// memory is taken, so that a thread amid a lease that clears never waits on a clear that waits
// on it.
void forgetCaches(const GradientEdge* map) {
    std::vector<std::shared_ptr<ThreadCacheMemory>> threads;
    {
        Registry& all = registry();
        std::lock_guard<std::mutex> hold(all.lock);
        for (const std::weak_ptr<ThreadCacheMemory>& t : all.threads)
            if (std::shared_ptr<ThreadCacheMemory> thread = t.lock()) threads.push_back(std::move(thread));
    }
    for (const std::shared_ptr<ThreadCacheMemory>& thread : threads) {
        std::lock_guard<std::recursive_mutex> holdThread(thread->lock);
        for (int i = 0; i < kRemembered; ++i) {
            RememberedCache& r = thread->remembered[i];
            if (r.map != map) continue;
            if (i == thread->leased) r.map = nullptr;
            else r = RememberedCache{};
        }
    }
}

}  // namespace

EdgeCacheLease::EdgeCacheLease(ThreadCacheMemory& m, int s)
    : memory(m), slot(s), cache(m.remembered[s].cache.get()) {
    memory.leased = slot;
}

EdgeCacheLease::~EdgeCacheLease() {
    // A cache that a clear could not take while it was leased goes now. The map is still there: a
    // clear of another thread, its destructor's too, waits for the lease.
    RememberedCache& r = memory.remembered[slot];
    if (!r.map || r.generation != r.map->cacheGeneration.load(std::memory_order_acquire)) r = RememberedCache{};
    memory.leased = -1;
    memory.lock.unlock();
}

std::weak_ptr<const EdgeCache> EdgeCacheLease::Watch() const { return memory.remembered[slot].cache; }

EdgeCacheLease GradientEdge::GetEdgeCache(ULONG handle, TimeValue t) {
    ThreadCacheMemory& own = ownMemory();
    own.lock.lock();
    const uint64_t generation = cacheGeneration.load(std::memory_order_acquire);
    for (int i = 0; i < kRemembered; ++i) {
        const RememberedCache& r = own.remembered[i];
        if (r.map == this && r.generation == generation && r.handle == handle) return EdgeCacheLease(own, i);
    }
    // The thread's memory is let go while the map's lock is taken, so that a clear, which takes
    // the two the other way round, never waits on a thread that waits on it.
    own.lock.unlock();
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
    own.lock.lock();
    const int slot = own.next;
    own.next = (own.next + 1) % kRemembered;
    own.remembered[slot] = std::move(found);
    return EdgeCacheLease(own, slot);
}

void GradientEdge::ClearEdgeCaches() {
    {
        Hold hold(lock);
        for (auto& cache : edgeCaches) cache.reset();
        edgeCaches.clear();
        cacheGeneration.store(generationSource.fetch_add(1, std::memory_order_relaxed), std::memory_order_release);
    }
    forgetCaches(this);
}
