#pragma once

#include <functional>

namespace test {

/// How many times `action` allocates on this thread, by the address sanitizer's count.
int CountAllocations(const std::function<void()>& action);

}  // namespace test
