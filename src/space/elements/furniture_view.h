#pragma once

#include <optional>
#include <vector>

#include "avatar/forward.h"
#include "base/connection.h"
#include "engine/packages/forward.h"
#include "engine/render/forward.h"
#include "engine/scene/node.h"
#include "entity/ability.h"
#include "services/forward.h"
#include "space/document/furniture_extra.h"

namespace diorama {

/// Shows a furniture: loads its prop, hangs the model under the entity's node, makes it pickable,
/// tints it, plays the idle animations of its seats while nobody sits, and draws the user's photo
/// on a prop with an editable texture. When a load ends, even without a model, the furniture is
/// complete; a new load comes only after the model is destroyed.
class FurnitureViewComponent : public CSOViewComponent {
public:
    /// Seconds of scaled time after which a load that has not answered counts as failed.
    static constexpr float kLoadTimeout = 20;

    /// The loaded model, or null.
    const Ref<engine::Node>& Root() const { return root_; }
    bool ViewLoadComplete() const { return viewLoadComplete_; }
    bool ViewLoading() const { return viewLoading_; }

    /// Destroys the model, which makes the furniture incomplete.
    void Destroy();

    void RefreshColor() const;
    void RefreshAnim();
    void PlayAllSeatAnim(const std::string& assetId);
    void StopAllSeatAnim();
    void PlayPropSeatAnim(const std::string& assetId, int seatIndex, int animIndex);
    void StopDefaultSeatAnim(const std::string& assetId, int seatIndex);

    /// "_BaseColor" of the photo's material: opaque white when on, clear when off.
    void SetSecondMaterialOn(bool isOn) const;
    /// "_UVRotationColumn" turns the photo by `deg` degrees; "_BaseMap_ST" scales and offsets it.
    void ApplyPropModifyParams(float deg, const Vector4& vec4) const;

private:
    void OnStart() override;
    void OnRemove() override;
    void OnUpdate() override;
    void OnShowView() override;
    void OnHideView() override;
    void OnDestroyView() override { Destroy(); }

    Task<> LoadView();
    void ShowModel(const Ref<ResLoadResult>& result);
    void EndLoad();
    void TrackLoadFail() const;

    void OnUpdatePropModifyContent();
    void InitPropModifyMaterial();
    Task<> SetPropImageData(SpaceFurnitureDiyContentModel content);

    Ref<engine::Node> root_;
    bool viewLoadComplete_ = false;
    bool viewLoading_ = false;
    Ref<IAnimationPlayer> propAnimPlayer_;
    Ref<engine::AssetHandle> propModifyTextureHandle_;
    Ref<engine::Material> propModifyTargetMaterial_;
    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
