#include "host_types.h"

#include <cstdlib>

// The host's heap is the process heap; a failed allocation throws for the plain forms, as
// operator new does, and answers null for the nothrow form.
void* MaxHeapOperators::operator new(std::size_t size) { return ::operator new(size); }
void* MaxHeapOperators::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}
void MaxHeapOperators::operator delete(void* p) noexcept { ::operator delete(p); }
void* MaxHeapOperators::operator new[](std::size_t size) { return ::operator new[](size); }
void MaxHeapOperators::operator delete[](void* p) noexcept { ::operator delete[](p); }
