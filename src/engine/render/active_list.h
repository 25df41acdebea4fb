#pragma once

#include <span>
#include <vector>

#include "base/global.h"
#include "base/ref.h"

namespace engine {

/// The components of one kind that are active and enabled, in the order in which they became so.
template <class T>
class ActiveList {
public:
    static std::span<const Ref<T>> All() { return Global<ActiveList>::Get().members_; }
    static void Add(T& member) { Global<ActiveList>::Get().members_.emplace_back(&member); }

    static void Remove(T& member) {
        if (ActiveList* list = Global<ActiveList>::Peek()) std::erase(list->members_, Ref(&member));
    }

private:
    std::vector<Ref<T>> members_;
};

}  // namespace engine
