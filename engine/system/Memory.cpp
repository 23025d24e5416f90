/*
 * Calls malloc_trim where __GLIBC__ is defined; otherwise ReturnFreed does nothing.
 */
#include "engine/system/Memory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

void Memory::ReturnFreed() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace engine
