#pragma once
// Raw blocks from the host's heap, for code that allocates without the heap operators.
#include <cstddef>

void* MAX_malloc(std::size_t size);
// A zeroed block of count elements of size bytes each; null when it cannot be had.
void* MAX_calloc(std::size_t count, std::size_t size);
void MAX_free(void* p);
