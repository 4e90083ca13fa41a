#pragma once

#include <cstddef>

namespace engine {

// Bytes the program holds on its heap right now: what it allocated and has not freed, without
// the allocator's own reserve (or, under AddressSanitizer, its quarantine of freed blocks), so
// that a long run can tell growth from the allocator's ups and downs.
std::size_t HeapBytesInUse();

} // namespace engine
