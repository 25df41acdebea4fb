#pragma once

#include <cstdint>
#include <functional>

namespace test {

/// How many times `action` allocates on this thread, by the address sanitizer's count.
int CountAllocations(const std::function<void()>& action);

/// The same, leaving out what the GL driver allocates for its own work, which is not ours to avoid.
int CountAllocationsOutsideTheGlDriver(const std::function<void()>& action);

/// The bytes that the process holds on the heap, by the address sanitizer's count.
std::int64_t HeapInUse();

}  // namespace test
