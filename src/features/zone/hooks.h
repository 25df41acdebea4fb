#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "entity/forward.h"
#include "space/document/space_models.h"

namespace diorama {

/// One place where a part built apart from the zone plugs into it. Empty, it does nothing.
template <class... A>
struct ZoneHook {
    std::function<void(A...)> Function;

    void Raise(A... args) const {
        if (Function) Function(args...);
    }
};

/// A question that a part built apart from the zone answers. Unanswered, it is false.
template <class... A>
struct ZoneQuery {
    std::function<bool(A...)> Function;

    bool Ask(A... args) const { return Function && Function(args...); }
};

/// The places of a personal zone that later parts fill, from app/ at start-up. Each names what
/// the zone asks of it; until a part registers, the zone goes on without it.
struct ZoneHooks {
    // What the panels over a selected object and the touch tools ask of the gifts.
    ZoneQuery<const Ref<CObject>&> IsGiftState;  ///< The zone shows its gift screens.
    /// With the gift shop open: edit the DIY gift that the furniture shows.
    ZoneHook<const Ref<CObject>&, const Ref<CObject>&> EditDiyProp;

    static ZoneHooks& Get();
};

}  // namespace diorama
