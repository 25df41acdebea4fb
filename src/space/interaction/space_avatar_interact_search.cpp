// The selection of what a drag would interact with, and the trial placements of the room's
// interaction ability.

#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/prop_conf_component.h"
#include "space/grid/placeable_obj_helper.h"
#include "space/grid/space_grid_ability.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/space_avatar_interact_ability.h"

namespace diorama {
namespace {

/// Its box at its room placement.
IntBounds SpaceBounds(const Ref<CObject>& element) {
    return BoundsAt(SpacePlaceableObjHelper::GetSpacePlacement(element),
                    SpacePlaceableObjHelper::GetSize(element));
}

// Joins the grid's two answers into one list, overlaps first and crossings after. The order
// matters to callers: SelectInteractAvatar keeps the last match in it, SelectInteractFurniture the
// first of equally near ones.
std::vector<Ref<CObject>> Colliding(const CSOSpaceGrid& grid, const IntBounds& bounds) {
    std::vector<Ref<CObject>> overlaps;
    std::vector<Ref<CObject>> cross;
    grid.GetColliding(bounds, overlaps, cross);
    overlaps.insert(overlaps.end(), cross.begin(), cross.end());
    return overlaps;
}

/// Puts an element back on its grid when the scope ends, however it ends.
class Restore {
public:
    explicit Restore(SpaceGridAbility& grid) : grid_(grid) {}
    // Not copyable, since each copy would add the same elements to the grid again when it ends.
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    ~Restore() {
        for (const auto& element : elements_) grid_.GetSpace(element)->Add(element);
    }
    // Recorded only once Remove has returned, so an element whose removal throws is not added a
    // second time by the destructor.
    void Take(const Ref<CObject>& element) {
        grid_.GetSpace(element)->Remove(element);
        elements_.push_back(element);
    }

private:
    SpaceGridAbility& grid_;
    std::vector<Ref<CObject>> elements_;
};

}  // namespace

Ref<CObject> SpaceAvatarInteractAbility::SelectInteractAvatar(const Ref<CObject>& entity) const {
    const auto& grid = Grid().GetSpace(entity);
    Ref<CObject> result;
    for (const auto& element : Colliding(*grid, SpaceBounds(entity))) {
        if (element->HasComp<AvatarUserIdComponent>()) {
            if (IsMine(element)) result = element;
            // A standing avatar is judged by itself; only the other elements are asked who sits on
            // them.
            continue;
        }
        const auto id = Fast(element).ObjectId();
        if (!id) continue;
        for (const auto& seated : GetUsersByInteractFurnitureId(id->ObjId())) {
            // The loops run on after a match, so with several of the user's avatars there the last
            // one found wins.
            if (IsMine(seated)) result = seated;
        }
    }
    return result;
}

Ref<CObject> SpaceAvatarInteractAbility::SelectInteractFurniture(
    const Ref<CObject>& avatar, const Ref<CObject>& oldseat) const {
    const auto size = SpacePlaceableObjHelper::GetSize(avatar);
    const auto& grid = Grid().GetSpace(SpacePlaceableObjHelper::GetCSOPlacement(avatar), size);
    const auto all = Colliding(*grid, SpaceBounds(avatar));
    // Returned before the prop, lift and free seat checks, so the avatar's own place on a full
    // furniture does not rule that furniture out.
    if (oldseat && std::ranges::find(all, oldseat) != all.end()) return oldseat;

    // The distances are only compared with one another, so the scale of this centre does not
    // matter as long as both ends use it.
    const auto centre = [](const Ref<CObject>& element) {
        return Vector3(SpacePlaceableObjHelper::GetDoubleCenter(
            SpacePlaceableObjHelper::GetSize(element),
            SpacePlaceableObjHelper::GetCSOPlacement(element)));
    };
    const Vector3 from = centre(avatar);
    Ref<CObject> candidate;
    float best = std::numeric_limits<float>::max();
    for (const auto& element : all) {
        if (!element->HasComp<ObjectIdComponent>()) continue;
        // Exactly a prop's: another avatar has none, and stays in the race.
        const auto conf = Fast(element).PropConf();
        if (conf && !conf->CanInteraction()) continue;
        if (CheckRootOnAir(element)) continue;
        const float d = glm::distance(from, centre(element));
        if (d < best) {
            candidate = element;
            best = d;
        }
    }
    // Free seats are checked on the nearest candidate alone. With furniture at distances 2 and 5
    // and the nearer one full, the answer is null, not the farther one.
    return candidate && CheckHasEmptySeat(candidate) ? candidate : nullptr;
}

std::optional<IntBounds> SpaceAvatarInteractAbility::ListFindPos(
    const Ref<CObject>& placeFurniture) const {
    auto& grid = Grid();
    const auto placement = placeFurniture->GetComp<SpacePlacementComponent>();
    if (!placement) return std::nullopt;
    // A copy taken before SetPos below, so the old position is still known when the trial ends.
    const auto before = placement->GetPlacement();
    const auto& space = grid.GetSpace(placeFurniture);

    std::optional<IntBounds> bounds = SpacePlaceableObjHelper::GetCSOBounds(placeFurniture);
    // The present place is kept if either check accepts it; a free one is sought only when both
    // refuse. Failing here needs no undoing, as nothing has moved yet.
    if (!grid.CheckSpace(placeFurniture, before) && !space->Check(*bounds)) {
        bounds = grid.GetFreeBounds(placeFurniture);
        if (!bounds) return std::nullopt;
    }

    placement->SetPos(bounds->min);
    space->Add(placeFurniture);
    // Read back from the element while it is on the grid, not taken from `bounds`. If (4, 0, 2) is
    // refused and the free box starts at (6, 0, 2), the element is moved there, added, measured,
    // removed and set back to (4, 0, 2).
    const IntBounds found = SpaceBounds(placeFurniture);
    space->Remove(placeFurniture);
    placement->SetPos(before.Position);
    return found;
}

std::optional<IntBounds> SpaceAvatarInteractAbility::ClearAndFindPos(
    const std::vector<Ref<CObject>>& removeFurnitures, const Ref<CObject>& placeAvatar,
    const Vector3Int& size) const {
    auto& grid = Grid();
    // Declared before `sizeBack`, so it is destroyed after it: first the size returns, then the
    // elements.
    Restore restore(grid);
    for (const auto& furniture : removeFurnitures) {
        const auto id = FastFurniture(furniture).ObjectId();
        // Only what is on its grid is taken, so the restore adds nothing that was not there
        // before.
        if (id && grid.GetSpace(furniture)->Have(id->ObjId())) restore.Take(furniture);
    }
    const auto sizeComponent = placeAvatar->GetComp<SizeComponent>();
    const auto key = FastAvatar(placeAvatar).AvatarUserId();
    if (!sizeComponent) return std::nullopt;
    const Vector3Int oldSize = sizeComponent->size();
    // Lifted while it still has its old size, so the grid removes the same box that it holds.
    if (key && grid.GetSpace(placeAvatar)->Have(key->UserId())) restore.Take(placeAvatar);

    // The old size must be back before the grid takes the avatar again.
    struct SizeBack {
        SizeComponent& component;
        Vector3Int size;
        ~SizeBack() { component.SetSize(size); }
    } sizeBack{*sizeComponent, oldSize};
    sizeComponent->SetSize(size);
    // The result is worked out before the locals are destroyed, so the search still sees the trial
    // `size`.
    return ListFindPos(placeAvatar);
}

}  // namespace diorama
