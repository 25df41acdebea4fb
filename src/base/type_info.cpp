#include "base/type_info.h"

#include <mutex>

#include "base/demangle.h"
#include "base/ref.h"

namespace base {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<const TypeInfo*> types;
    std::map<std::string_view, const TypeInfo*> byName;
};

// Never freed: objects with static storage consult their type while the process exits.
Registry& TheRegistry() {
    static auto& registry = *new Registry;
    return registry;
}

}  // namespace

constinit const TypeInfo* TypeInfo::byId_[kMostTypes] = {};

TypeInfo::TypeInfo(const Traits& traits, int id)
    : traits_(traits), id_(id), fullName_(Demangle(traits.native)), name_(Unqualified(fullName_)) {}

const TypeInfo& TypeInfo::Intern(const Traits& traits) {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    const int id = static_cast<int>(registry.types.size());
    if (id == kMostTypes) throw Error("more than {} types", kMostTypes);
    const TypeInfo* type = registry.types.emplace_back(new TypeInfo(traits, id));
    byId_[id] = type;
    return *type;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    const auto& byName = TheRegistry().byName;
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

bool TypeInfo::Register(const TypeInfo& type) {
    const TypeInfo* holder = TheRegistry().byName.emplace(type.Name(), &type).first->second;
    if (holder != &type) throw Error("{} and {} share a name", holder->FullName(), type.FullName());
    return true;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    if (this == &other) return true;
    if (std::ssize(isA_) <= other.id_) isA_.resize(other.id_ + 1);
    Answer& answer = isA_[other.id_];
    if (answer == Answer::Unknown) {
        answer = other.traits_.catchesPointer(traits_.throwPointer) ? Answer::Yes : Answer::No;
    }
    return answer == Answer::Yes;
}

Ref<Object> TypeInfo::Create() const {
    if (!CanCreate()) throw Error("{} cannot be made without arguments", fullName_);
    return Ref<Object>::Adopt(traits_.create(), *this);
}

std::map<std::string, int> LiveObjects() {
    Registry& registry = TheRegistry();
    const std::lock_guard lock(registry.mutex);
    std::map<std::string, int> counts;
    for (const TypeInfo* type : registry.types) {
        if (type->LiveCount() != 0) counts[type->FullName()] += type->LiveCount();
    }
    return counts;
}

}  // namespace base
