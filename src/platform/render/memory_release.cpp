#include "platform/render/memory_release.hpp"

#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rl {

#if defined(__GLIBC__)
namespace {
// Blocks from this size up are mapped apart: a picture of 256x256 pixels, a
// text label of a few lines. Setting it also stops it from rising.
constexpr int kMapApartBytes = 256 * 1024;
}  // namespace
#endif

void mapLargeBlocksApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kMapApartBytes);
#endif
}

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace rl
