#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// Has each camera draw one of several sets of renderers, by how large the group appears.
class LodGroup : public Component {
public:
    struct Lod {
        float screenRelativeHeight = 0;  ///< It is used down to this fraction of the view's height.
        std::vector<Weak<Renderer>> renderers;
        FIELDS(screenRelativeHeight, renderers)
    };

    /// The finest first. Below the last one's height nothing is drawn.
    const std::vector<Lod>& Lods() const { return lods_; }
    void SetLods(std::vector<Lod> lods);

    /// Uses that level, or the last if there are fewer, at any size. A negative one ends this.
    void ForceLod(int index) { forced_ = index; }

    /// The level that the camera draws; the number of levels if it draws none.
    int LevelFor(const Camera& camera) const;

    FIELDS(lods_)

    /// For the pipeline.
    static void SelectAll(const Camera& camera);

private:
    void OnEnable() override;
    void OnDisable() override;
    static void Hide(const Lod& lod, bool hidden);

    std::vector<Lod> lods_;
    int forced_ = -1;
};

}  // namespace engine
