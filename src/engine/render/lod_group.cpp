/*
 * Chooses a level of detail for each active group and hides the renderers of the others. Measure
 * stores a centre and size in the node's space, LevelFor weighs that size against the height the
 * camera sees, and SelectAll writes the choice into the renderers. Those flags hold one camera's
 * choice at a time, so each camera needs its own SelectAll before its renderers are gathered.
 */
#include "engine/render/lod_group.h"

#include "base/log.h"
#include "engine/render/active_list.h"
#include "engine/render/camera.h"
#include "engine/render/extent.h"
#include "engine/render/quality_settings.h"

namespace engine {
namespace {

float LargestSide(const Vector3& side) {
    return std::max({std::abs(side.x), std::abs(side.y), std::abs(side.z)});
}

}  // namespace

REGISTER_TYPE(LodGroup);

void LodGroup::SetLods(std::vector<Lod> lods) {
    // Once replaced, the old levels are out of SelectAll's reach, and their renderers would stay
    // hidden.
    for (const Lod& lod : lods_) Hide(lod, false);
    lods_ = std::move(lods);
    Measure();
}

void LodGroup::RecalculateBounds() {
    if (!Measure()) Log::Error("The LOD group \"{}\" has no renderers to measure", Name());
}

bool LodGroup::Measure() {
    const Matrix4 toLocal = GetNode()->WorldToLocal();
    Extent extent;
    for (const Lod& lod : lods_) {
        for (const Weak<Renderer>& renderer : lod.renderers) {
            if (!renderer) continue;
            const Bounds box = renderer.Lock()->WorldBounds();
            // The node may be turned against the world's axes, so any corner can be the outermost.
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
                extent.Add(MultiplyPoint(toLocal, box.center + box.Extents() * sign));
            }
        }
    }
    if (extent.Empty()) return false;
    const Bounds local = extent.ToBounds();
    localReferencePoint = local.center;
    size = LargestSide(local.size);
    return true;
}

Bounds LodGroup::WorldBounds() const {
    const Ref<Node> node = GetNode();
    const float worldSize = size * LargestSide(node->LossyScale());
    return {MultiplyPoint(node->LocalToWorld(), localReferencePoint), Vector3(worldSize)};
}

int LodGroup::LevelFor(const Camera& camera) const {
    const int count = int(lods_.size());
    if (count == 0) return 0;
    if (forced_ >= 0) return std::min(forced_, count - 1);

    const Bounds bounds = WorldBounds();
    const float viewHeight =
        2 * camera.HalfHeightAt(glm::distance(bounds.center, camera.GetNode()->Position()));
    const float height = bounds.size.x * QualitySettings::Get().Current().lodBias;
    // With a view height of 20, thresholds 0.5 and 0.1 and a height of 4, level 0 needs 10 and
    // fails; level 1 needs 2 and holds. Below the last threshold the result is count, which shows
    // no level.
    int level = 0;
    while (level < count && height < lods_[level].screenRelativeHeight * viewHeight) ++level;
    return level;
}

void LodGroup::SelectAll(const Camera& camera) {
    for (const Ref<LodGroup>& group : ActiveList<LodGroup>::All()) {
        // A renderer may belong to several levels, so the chosen one has the last word.
        const int level = group->LevelFor(camera);
        for (const Lod& lod : group->lods_) Hide(lod, true);
        if (level < std::ssize(group->lods_)) Hide(group->lods_[level], false);
    }
}

void LodGroup::Hide(const Lod& lod, bool hidden) {
    for (const Weak<Renderer>& renderer : lod.renderers) {
        if (renderer) renderer->hiddenByLod_ = hidden;
    }
}

void LodGroup::OnEnable() {
    // A size that is already set is kept.
    if (size <= 0) Measure();
    ActiveList<LodGroup>::Add(*this);
}

void LodGroup::OnDisable() {
    ActiveList<LodGroup>::Remove(*this);
    // SelectAll no longer visits this group, so its hidden renderers are shown here.
    for (const Lod& lod : lods_) Hide(lod, false);
}

}  // namespace engine
