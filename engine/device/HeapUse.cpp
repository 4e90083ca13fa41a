#include "engine/device/HeapUse.h"

#if defined(__SANITIZE_ADDRESS__)
#define HEAPHUNT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAPHUNT_ASAN 1
#endif
#endif

#ifdef HEAPHUNT_ASAN
// The sanitizer runtime's own count; not every compiler ships the header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace engine {

std::size_t HeapBytesInUse() {
#ifdef HEAPHUNT_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace engine
