/*
 * Returns free heap pages through glibc's malloc_trim; elsewhere it does nothing.
 */
#include "engine/platform/heap_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void TrimHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
