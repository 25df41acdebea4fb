#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "entity/forward.h"
#include "services/forward.h"
#include "space/document/space_models.h"
#include "space/elements/gift_records.h"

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
    /// With the gift shop open: edit the DIY gift that the furniture shows.
    ZoneHook<const Ref<CObject>&, const Ref<CObject>&> EditDiyProp;

    // What the gift shop asks of the DIY gift editor.
    /// Opens the editor on a DIY gift card (an `AssetUIItemInfo`) of the zone.
    ZoneHook<const Ref<CObject>&, const Ref<AssetUIItemInfo>&> StartEditProp;
    /// The result of the zone's last DIY edit, once its uploads are done, or nothing when there
    /// was none. Unanswered, there was none.
    ZoneHook<const Ref<CObject>&, std::function<void(std::optional<PropDiyResultModel>)>>
        GetDiyPropResultParams;
    /// Forgets the zone's last DIY edit, once its gift has been sent.
    ZoneHook<const Ref<CObject>&> ClearDiyPropResult;

    static ZoneHooks& Get();
};

}  // namespace diorama
