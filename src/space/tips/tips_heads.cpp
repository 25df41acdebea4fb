/*
 * Keeps a process-wide list of avatars and turns their heads into screen rectangles. Enter adds to
 * the list; Collect walks it and asks ScreenRectOf about each avatar, which joins the boxes of the
 * head's renderers, projects them and widens the result for hair. The list holds weak references,
 * and both Enter and Collect drop the dead ones first, so an avatar never has to be signed out.
 */
#include "space/tips/tips_heads.h"

#include <algorithm>

#include "avatar/model/actor.h"
#include "base/global.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "space/interaction/avatar_components.h"

namespace diorama {
namespace {

struct Entered {
    std::vector<Weak<AvatarPosInfoComponent>> avatars;
};

/// The box of what a renderer draws as it is posed, without the room that a skin's box leaves
/// for its blend shapes, which would double a face's.
Bounds DrawnBox(const engine::Renderer& renderer) {
    const auto* skin = dynamic_cast<const engine::SkinnedMeshRenderer*>(&renderer);
    if (!skin || !skin->mesh || skin->mesh->BoundsByBone().empty()) return renderer.WorldBounds();
    std::optional<Bounds> box;
    // Each box is in its bone's own space, so moving it by the bone's present matrix makes the sum
    // follow the pose.
    for (const auto& [bone, bounds] : skin->mesh->BoundsByBone()) {
        const auto index = static_cast<std::size_t>(bone);
        const auto node =
            bone >= 0 && index < skin->bones.size() ? skin->bones[index].Lock() : nullptr;
        // One missing bone gives up the whole sum, since a box short of a part could leave some of
        // the face uncovered.
        if (!node) return renderer.WorldBounds();
        const Bounds posed = bounds.Transformed(node->LocalToWorld());
        box ? box->Encapsulate(posed) : void(box = posed);
    }
    // Set by now: the list is not empty, and each pass either adds to the box or returns.
    return *box;
}

}  // namespace

void TipsHeads::Enter(AvatarPosInfoComponent& avatar) {
    auto& avatars = Global<Entered>::Get().avatars;
    std::erase_if(avatars, [](const auto& each) { return !each.Lock(); });
    const bool known = std::ranges::any_of(
        avatars, [&](const auto& each) { return each.Lock().get() == &avatar; });
    if (!known) avatars.emplace_back(&avatar);
}

void TipsHeads::Collect(const engine::Camera& camera, std::vector<Rect>& heads) {
    heads.clear();
    auto* entered = Global<Entered>::Peek();
    // `heads` is already cleared, so leaving here reports no heads instead of the previous call's.
    if (!entered) return;
    std::erase_if(entered->avatars, [](const auto& each) { return !each.Lock(); });
    for (const auto& each : entered->avatars) {
        if (const auto avatar = each.Lock()) {
            if (const auto rect = ScreenRectOf(*avatar, camera)) heads.push_back(*rect);
        }
    }
}

std::optional<Rect> TipsHeads::ScreenRectOf(const AvatarPosInfoComponent& avatar,
                                            const engine::Camera& camera) {
    const Ref<Actor>& actor = avatar.GetActor();
    const Ref<engine::Node> head = actor ? actor->GetHead() : nullptr;
    if (!head || head->Destroyed() || !head->ActiveInHierarchy()) return std::nullopt;
    if (head->GetScene() != camera.GetNode()->GetScene()) return std::nullopt;
    std::optional<Bounds> drawn;
    head->ForEachNode(
        [&](const engine::Node& node) {
            const auto renderer = node.GetComponent<engine::Renderer>();
            if (!renderer || !renderer->IsActiveAndEnabled()) return;
            if (!camera.cullingMask.Has(node.Layer())) return;
            const Bounds own = DrawnBox(*renderer);
            drawn ? drawn->Encapsulate(own) : void(drawn = own);
        },
        engine::Inactive::Skip);
    if (!drawn) return std::nullopt;
    // A head is round: what shows is the ellipsoid within its box, whose outline on the screen
    // has these half sizes along the screen's axes.
    const Vector3 centre = camera.WorldToScreenPoint(drawn->center);
    if (centre.z <= 0) return std::nullopt;
    // An ellipsoid's half size along a screen axis is the root of the summed squares of what its
    // three half axes reach there. Reaches of 30, 40 and 0 pixels give 50, where the box's corner
    // would give 70.
    Vector2 squared(0);
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 reach(0);
        reach[axis] = drawn->Extents()[axis];
        const Vector2 along =
            Vector2(camera.WorldToScreenPoint(drawn->center + reach)) - Vector2(centre);
        squared += along * along;
    }
    const Vector2 half = glm::sqrt(squared);
    Vector2 low = Vector2(centre) - half;
    Vector2 high = Vector2(centre) + half;
    const Vector2 size = high - low;
    // `size` was taken before any growth, so the shares don't compound: an outline of 100 by 100
    // pixels becomes 110 wide and 135 high, and its lower edge stays.
    low.x -= size.x * kHairSide;
    high.x += size.x * kHairSide;
    high.y += size.y * kHairTop;
    return Rect::FromMinMax(low, high);
}

}  // namespace diorama
