#include "engine/render/lod_group.h"

#include "engine/render/active_list.h"
#include "engine/render/camera.h"
#include "engine/render/extent.h"
#include "engine/render/quality_settings.h"

namespace engine {

REGISTER_TYPE(LodGroup);

void LodGroup::SetLods(std::vector<Lod> lods) {
    for (const Lod& lod : lods_) Hide(lod, false);
    lods_ = std::move(lods);
}

int LodGroup::LevelFor(const Camera& camera) const {
    const int count = int(lods_.size());
    if (count == 0) return 0;
    if (forced_ >= 0) return std::min(forced_, count - 1);

    Extent extent;
    for (const Weak<Renderer>& renderer : lods_.front().renderers) {
        if (renderer) extent.Add(renderer->WorldBounds());
    }
    const auto [center, size] = extent.ToBounds();
    const float viewHeight =
        2 * camera.HalfHeightAt(glm::distance(center, camera.GetNode()->Position()));
    const float height =
        std::max({size.x, size.y, size.z}) * QualitySettings::Get().Current().lodBias;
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
    ActiveList<LodGroup>::Add(*this);
}

void LodGroup::OnDisable() {
    ActiveList<LodGroup>::Remove(*this);
    for (const Lod& lod : lods_) Hide(lod, false);
}

}  // namespace engine
