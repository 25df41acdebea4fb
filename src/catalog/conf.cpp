/*
 * Keeps one shared wrapper per type, made on first request; a slot left null by a failed creation
 * is filled later.
 */
#include "catalog/conf.h"

#include "base/global.h"

namespace diorama {
namespace {

struct Wrappers : std::unordered_map<const TypeInfo*, Ref<Object>> {};

}  // namespace

Ref<Object> Conf::GetOrCreate(const TypeInfo& type) {
    Ref<Object>& wrapper = Global<Wrappers>::Get()[&type];
    if (!wrapper) wrapper = type.Create();
    return wrapper;
}

void Conf::Dispose() {
    Global<Wrappers>::Get().clear();
}

}  // namespace diorama
