/*
 * Counts heap allocations on the calling thread while a callback runs, through a malloc hook of
 * the sanitizer. Both counting functions install the hook, note the running totals, run the action
 * and return the difference, so nothing is ever reset. Blocks from the GL driver are told apart by
 * their recorded call stacks.
 */
#include "support/allocations.h"

#include <dlfcn.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>

#include <cstring>
#include <iterator>

namespace test {
namespace {

thread_local int allocations = 0;
thread_local int byTheDriver = 0;
thread_local bool watchingTheDriver = false;

// Mesa keeps its drivers in a folder of their own. The sanitizer has recorded where a block was
// allocated by the time it tells the hook.
bool AllocatedByTheGlDriver(const volatile void* block) {
    void* frames[32];
    int thread = 0;
    const std::size_t depth =
        __asan_get_alloc_stack(const_cast<void*>(block), frames, std::size(frames), &thread);
    for (std::size_t i = 0; i < depth; ++i) {
        Dl_info where{};
        // dladdr gives zero for a frame that lies in no loaded object; such frames are passed
        // over.
        if (dladdr(frames[i], &where) && where.dli_fname && std::strstr(where.dli_fname, "/dri/"))
            return true;
    }
    return false;
}

void Install() {
    // The static makes the hook go in once per process, however often this is called.
    [[maybe_unused]] static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void* block, size_t) {
            ++allocations;
            if (watchingTheDriver && AllocatedByTheGlDriver(block)) ++byTheDriver;
        },
        [](const volatile void*) {});
}

}  // namespace

int CountAllocations(const std::function<void()>& action) {
    Install();
    const int before = allocations;
    action();
    return allocations - before;
}

int CountAllocationsOutsideTheGlDriver(const std::function<void()>& action) {
    Install();
    const int before = allocations;
    const int driverBefore = byTheDriver;
    watchingTheDriver = true;
    action();
    watchingTheDriver = false;
    // With 10 allocations during the action, 3 of them by the driver, this gives 7.
    return allocations - before - (byTheDriver - driverBefore);
}

std::int64_t HeapInUse() {
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
}

}  // namespace test
