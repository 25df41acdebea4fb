#include "kit/object_pools.h"

#include <algorithm>

#include "base/global.h"

namespace diorama {

Ref<Object> ObjectPoolsModule::GetInstance(const TypeInfo& type) {
    const Ref<Object> object = Take(type);
    if (const auto poolable = object.As<IPoolable>()) poolable->InitInstance();
    return object;
}

Ref<Object> ObjectPoolsModule::GetInstance(const TypeInfo& type, const Args& args) {
    const Ref<Object> object = Take(type);
    if (const auto poolable = object.As<IPoolable>()) poolable->InitInstance(args);
    return object;
}

void ObjectPoolsModule::ReleaseIns(const Ref<Object>& object) {
    auto& objects = pools_[&object->Type()].objects;
    if (std::find(objects.begin(), objects.end(), object) != objects.end()) return;
    objects.push_back(object);
    if (const auto poolable = object.As<IPoolable>()) {
        poolable->Id = -1;
        poolable->OnBeforePush2Pool();
    }
}

void ObjectPoolsModule::ClearPool(const TypeInfo& type) {
    const auto dropped = std::exchange(pools_[&type].objects, {});
}

Ref<Object> ObjectPoolsModule::Take(const TypeInfo& type) {
    Pool& pool = pools_[&type];
    Ref<Object> object;
    if (pool.objects.empty()) {
        object = type.Create();
    } else {
        object = std::move(pool.objects.front());
        pool.objects.pop_front();
    }
    if (const auto poolable = object.As<IPoolable>()) poolable->Id = ++pool.lastId;
    return object;
}

ObjectPoolsModule& ObjectPoolsFacade::Module() {
    return Global<ObjectPoolsModule>::Get();
}

}  // namespace diorama
