#pragma once

#include "engine/render/renderer.h"

namespace engine {

/// Has each camera draw one of several sets of renderers, by how large the group appears. How large
/// it is, and where, are kept on the group in its node's space: its renderers are measured when the
/// levels are set, when it is enabled without a size, and when asked.
class LodGroup : public Component {
public:
    struct Lod {
        float screenRelativeHeight = 0;  ///< It is used down to this fraction of the view's height.
        std::vector<Weak<Renderer>> renderers;
        FIELDS(screenRelativeHeight, renderers)
    };

    /// The finest first. Below the last one's height nothing is drawn. Measures the renderers.
    const std::vector<Lod>& Lods() const { return lods_; }
    void SetLods(std::vector<Lod> lods);

    /// Measures the renderers of every level again: the box around them, in the node's space,
    /// gives the reference point (its centre) and the size (its largest side). A group with no
    /// renderers logs an error and keeps what it had.
    void RecalculateBounds();

    /// The box of the last measure, in the world: around the reference point, `size` on each side,
    /// scaled as the node is.
    Bounds WorldBounds() const;

    /// Uses that level, or the last if there are fewer, at any size. A negative one ends this.
    void ForceLod(int index) { forced_ = index; }

    /// The level that the camera draws; the number of levels if it draws none.
    int LevelFor(const Camera& camera) const;

    /// Across its largest side, in the node's units; 0 or less has it measured when enabled.
    float size = 0;
    Vector3 localReferencePoint;  ///< The centre, in the node's space.

    FIELDS(lods_, size, localReferencePoint)

    /// For the pipeline.
    static void SelectAll(const Camera& camera);

private:
    void OnEnable() override;
    void OnDisable() override;
    /// False if no renderer of the levels is left.
    bool Measure();
    static void Hide(const Lod& lod, bool hidden);

    std::vector<Lod> lods_;
    int forced_ = -1;
};

}  // namespace engine
