#pragma once

#include "base/delegate.h"
#include "entity/data_component.h"
#include "entity/type_set.h"

namespace diorama {

/// A query over entities by the exact classes of their data components.
///
///     CSOMatcher().AllOf<SeatComponent>().NoneOf<TakenComponent>()
class CSOMatcher {
public:
    using Predicate = Delegate<bool(const Ref<CObject>&)>;

    template <class... Components>
    CSOMatcher& AllOf() {
        allof_ = SetOf<Components...>();
        return *this;
    }

    template <class... Components>
    CSOMatcher& AnyOf() {
        anyof_ = SetOf<Components...>();
        return *this;
    }

    template <class... Components>
    CSOMatcher& NoneOf() {
        noneof_ = SetOf<Components...>();
        return *this;
    }

    /// Asked only when an entity joins its tree, or gains or loses a data component. Filters are
    /// compared, so that equal queries share a collection: hence a function or a method, and no
    /// lambda that captures.
    CSOMatcher& Filter(bool (*filter)(const Ref<CObject>&));

    template <class Receiver, class Method>
        requires std::is_member_function_pointer_v<Method>
    CSOMatcher& Filter(Receiver* receiver, Method method) {
        filter_ = Predicate(receiver, method);
        return *this;
    }

    /// Restricts it to direct children.
    CSOMatcher& OnlySon(bool onlySon = true);

    bool Check(const Ref<CObject>& cso, bool isSon) const;

    bool operator==(const CSOMatcher&) const = default;

private:
    friend class CSOCollection;

    template <class... Components>
    static TypeSet SetOf() {
        static_assert((std::is_base_of_v<CSODataComponent<>, Components> && ...),
                      "matchers look only at data components");
        return TypeSet::Of<Components...>();
    }

    TypeSet allof_;
    TypeSet anyof_;
    TypeSet noneof_;
    Predicate filter_;
    bool onlySon_ = false;
};

}  // namespace diorama
