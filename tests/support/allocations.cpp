#include "support/allocations.h"

#include <sanitizer/allocator_interface.h>

namespace test {
namespace {

thread_local int allocations = 0;

}  // namespace

int CountAllocations(const std::function<void()>& action) {
    [[maybe_unused]] static const int installed = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t) { ++allocations; }, [](const volatile void*) {});
    const int before = allocations;
    action();
    return allocations - before;
}

}  // namespace test
