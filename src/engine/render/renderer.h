#pragma once

#include "base/event.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace engine {

/// A component that cameras draw while it is active and enabled.
class Renderer : public Component {
public:
    /// The first of `sharedMaterials`, or empty.
    Ref<Material> SharedMaterial() const;
    void SetSharedMaterial(Ref<Material> material);

    /// The materials, to change for this renderer alone. Each that is not yet its own is replaced
    /// in `sharedMaterials` by a copy of the same name.
    const std::vector<Ref<Material>>& Materials();

    /// Likewise the first; empty if there is none.
    Ref<Material> GetMaterial();

    /// Around all that it draws, in the world.
    virtual Bounds WorldBounds() const = 0;

    /// Whether a camera saw it in the last frame that was rendered.
    bool IsVisible() const { return visible_; }

    /// One for each submesh. Any more draw the last submesh again; with none, it is drawn white.
    std::vector<Ref<Material>> sharedMaterials;

    /// Overrides the materials' values without copying them.
    PropertyBlock propertyBlock;

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;
    int sortingOrder = 0;

    /// Raised after rendering, when IsVisible has changed.
    Event<bool> visibilityChanged;

    FIELDS((sharedMaterials, "materials"), (propertyBlock, "properties"), shadowCastingMode,
           receiveShadows, sortingOrder)

    /// For the pipeline: adds what the active renderers draw for one camera.
    static void CollectAll(DrawList& list);

    /// For the pipeline: ends a frame's count of what was seen.
    static void PublishVisibility();

protected:
    /// Adds `item`, which has its mesh and placement, once for each material.
    void AddItems(DrawList& list, DrawItem item);

private:
    friend class LodGroup;

    /// Called when the camera sees `bounds`, which are WorldBounds, or may see a shadow of them.
    virtual void Collect(DrawList& list, const Bounds& bounds) = 0;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    void MakeOwn(Ref<Material>& material);

    std::vector<Weak<Material>> instances_;
    bool hiddenByLod_ = false;
    bool seen_ = false;
    bool visible_ = false;
};

}  // namespace engine
