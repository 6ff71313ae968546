#pragma once
// A node's edge cache as the texture map hands it to a shading call: alive, whoever clears the
// map's caches meanwhile, for as long as the lease lives, and no longer kept for the thread once
// it ends and the caches were cleared.
#include <memory>
#include "edgemap/edge_cache.h"

// What one thread remembers of its last lookups of edge caches.
class ThreadCacheMemory;

class EdgeCacheLease {
public:
    EdgeCacheLease(const EdgeCacheLease&) = delete;
    EdgeCacheLease& operator=(const EdgeCacheLease&) = delete;
    ~EdgeCacheLease();

    const EdgeCache* get() const { return cache; }
    const EdgeCache* operator->() const { return cache; }
    const EdgeCache& operator*() const { return *cache; }
    explicit operator bool() const { return cache != nullptr; }
    // Tells, once the lease has ended, whether anything still keeps the cache.
    std::weak_ptr<const EdgeCache> Watch() const;

private:
    friend class GradientEdge;
    // Over the thread's remembered cache in slot, with the thread's memory held until the end.
    EdgeCacheLease(ThreadCacheMemory& memory, int slot);

    ThreadCacheMemory& memory;
    const int slot;
    const EdgeCache* const cache;
};
