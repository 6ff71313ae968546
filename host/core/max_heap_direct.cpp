#include "max_heap_direct.h"

#include <cstdlib>

// The host's heap is the process heap.
void* MAX_malloc(std::size_t size) { return std::malloc(size); }
void* MAX_calloc(std::size_t count, std::size_t size) { return std::calloc(count, size); }
void MAX_free(void* p) { std::free(p); }
