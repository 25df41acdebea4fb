#pragma once

#include <optional>

#include "base/ordered_map.h"
#include "base/record.h"
#include "engine/scene/node.h"

namespace diorama {

/// On the root of a view template: its parts by name, each a node or a component.
///
///     "PrefabReference": {
///       "mRefClassName": "GiftPanelRef",
///       "mProperties": {"Header": "@Header", "Send": "@Footer/Send:Button"}
///     }
class PrefabReference final : public engine::Component {
public:
    /// Null if there is no part of that name, or it is not a `T`.
    template <class T = engine::EngineObject>
    Ref<T> GetProperty(std::string_view name) const {
        const auto* part = properties_.Find(name);
        return part ? part->Lock().template As<T>() : nullptr;
    }

    /// Calls `action(name, part)` for each, in the template's order.
    template <class F>
    void ForEachProperties(F action) const {
        for (const auto& [name, part] : properties_) action(name, part.Lock());
    }

    /// The binding class that the template was written for.
    std::optional<std::string> GetRefClassName() const;

    FIELDS((properties_, "mProperties"), (refClassName_, "mRefClassName"))

private:
    OrderedMap<std::string, Weak<engine::EngineObject>> properties_;
    std::string refClassName_;
};

/// A binding: typed fields for the parts of one template.
class IPrefabRef {
public:
    virtual ~IPrefabRef() = default;

    virtual void Bind(const Ref<PrefabReference>& rc) = 0;
};

/// A model of bindable properties that write their changes into a bound view.
class IBindViewModel {
public:
    virtual ~IBindViewModel() = default;

    virtual void BindModel(IPrefabRef& viewRef) = 0;
    virtual void UnBindModel() = 0;

    /// Loads the view's present values into the properties.
    virtual void ReInitBind() = 0;
};

}  // namespace diorama
