#include "entity/pools/cso_pool.h"

#include "base/global.h"

namespace diorama {
namespace {

using PoolCapacity = Global<std::vector<CSOPool::Capacity>>;

}  // namespace

void CSOPool::AddCapacity(const Capacity& capacity) {
    PoolCapacity::Get().push_back(capacity);
}

CSOPool::Capacity CSOPool::FindCapacity(const TypeInfo& type) {
    for (const Capacity& capacity : PoolCapacity::Get()) {
        if (type.IsA(*capacity.type)) return capacity;
    }
    return {};
}

}  // namespace diorama
