#pragma once

#include "engine/scene/node.h"
#include "entity/ability.h"
#include "entity/dirty_matcher.h"

namespace diorama {

/// Draws what the editor asks of a furniture or an avatar: the outline, normal or red, and on a
/// seat furniture the marker of one seat. It decides nothing; it follows the interaction and
/// outline components and the model holder.
///
/// A seat is a child of the model's "Traps", in seat order; its marker, the shared prop
/// "213769728517410817", is made once under the seat's "zuowei" and from then on shown and hidden.
class FurnitureHighlightView : public CSOViewComponent {
public:
    static constexpr std::string_view SeatMarkerAssetId = "213769728517410817";

    /// The model, or null before it has loaded.
    Ref<engine::Node> Object() const;

    /// Shows that seat's marker and hides the others'.
    Task<> ShowSitPlace(int seatIndex);

protected:
    void OnStart() override;
    void OnRemove() override;

private:
    void OnDirty(DirtyComponents components, DirtyType type);
    void OnDirtyNotify(const Ref<CSODataComponent<>>& component);
    void ShowOutline(bool show, bool isRed) const;
    void EnsureOutlineView() const;
    /// The "zuowei" under each seat, null where a seat has none.
    std::vector<Ref<engine::Node>> SeatHolders() const;

    /// Holders whose marker is on its way, so that a second call does not load one more.
    std::vector<Weak<engine::Node>> loadingHolders_;
};

}  // namespace diorama
