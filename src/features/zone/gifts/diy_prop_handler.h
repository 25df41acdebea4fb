#pragma once

#include <utility>

#include "base/math.h"
#include "base/record.h"
#include "engine/packages/forward.h"
#include "engine/render/forward.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// The picture of a DIY gift prop while it is dressed: sits on the root of the prop's instance,
/// puts the chosen picture on the prop's picture material, turns, zooms and shifts it, and frames
/// the edit scene's camera round the prop.
///
/// The picture material is the first whose name holds "_uv2", over the prop's renderers and then
/// each renderer's materials; the handler owns that renderer's copy of it, so props that share the
/// material stay as they are. It owns the picture's handle too, and gives both back when it goes.
/// A prop without such a material holds its picture's handle all the same and ignores placement.
class PersonalZoneDiyPropHandler final : public engine::Behaviour {
public:
    /// Tiling (x, y) and offset (z, w) of a new handler's picture.
    static constexpr Vector4 kDefaultST{1, 1, 0, 0};

    /// Divides the framed camera's size; above 0.
    float finalSizeTuningScale = 0.8f;
    /// Added to the share of the view by which the prop is raised.
    float finalYOffsetTuningScale = 0.1f;
    /// Design pixels above the target area.
    float targetAreaTopPadding = 148;
    /// Target areas, in design pixels, for tall, for compact or flat, and for wide props.
    Vector2 targetAreaSize1X2{225, 300};
    Vector2 targetAreaSize1X1{225, 225};
    Vector2 targetAreaSize2X1{300, 200};
    /// The design screen, in pixels.
    Vector2 screenSize{393, 852};

    FIELDS(finalSizeTuningScale, finalYOffsetTuningScale, targetAreaTopPadding, targetAreaSize1X2,
           targetAreaSize1X1, targetAreaSize2X1, screenSize)

    /// `obj`'s T, added when it has none; null for no object.
    template <class T>
    static Ref<T> GetPropPicHandler(const Ref<engine::Node>& obj) {
        if (!obj) return nullptr;
        if (auto found = obj->GetComponent<T>()) return found;
        return obj->AddComponent<T>();
    }

    /// The edit scene's prop point, which the pan gesture spins.
    const Ref<engine::Node>& PropParent() const { return propParent_; }

    /// Takes a new picture and gives back the one held so far. None toasts that the picture cannot
    /// be used, and gesture steps are then ignored until another comes.
    void SetTextureHandle(Ref<engine::AssetHandle> handle);
    /// Turns the picture by `deg` degrees, tiles it by (x, y) and offsets it by (z, w).
    void ApplyPropPicData(float deg, float x, float y, float z, float w);
    /// ((x, y, z, w), angle in degrees).
    std::pair<Vector4, float> GetPropPicData() const { return {st_, angle_}; }
    /// One step of the two-finger gesture: `deltaScale` lowers the tiling (a larger picture),
    /// `deltaAngle` degrees turn it, and `deltaPan` pixels shift it, a screen's width by 3.
    void OnTwoFingerGestureChanged(float deltaScale, float deltaAngle, Vector2 deltaPan);
    /// Sizes and places the edit camera so that the prop fills its target area of the design
    /// screen. Nothing while no edit scene is loaded.
    void RefreshCameraSizeAndPos();
    /// Shows (alpha 1) or hides (alpha 0) the picture through "_BaseColor".
    void SetSecondMatOn(bool isOn) const;

    /// The vertical share of the view by which the framed prop is raised, from the design sizes.
    float YOffsetPercentage() const { return yOffsetPercentage_; }
    const Ref<engine::Material>& TargetMaterial() const { return targetMat_; }
    bool HasTexture() const { return static_cast<bool>(texture_); }

    /// The target area for a prop whose bounds are w x h x d.
    Vector2 TargetAreaFor(float w, float h, float d) const;

private:
    void Wake() override;
    void OnDestroy() override;
    void FindTargetMaterial();

    Vector4 st_ = kDefaultST;
    float angle_ = 0;
    Ref<engine::AssetHandle> textureHandle_;
    Ref<engine::Material> targetMat_;
    Ref<engine::Texture> texture_;
    Ref<engine::Node> propParent_;
    float yOffsetPercentage_ = 0;
};

}  // namespace diorama
