#pragma once

#include <vector>

#include "base/connection.h"
#include "engine/packages/forward.h"
#include "engine/render/forward.h"
#include "entity/ability.h"
#include "entity/dirty_component.h"
#include "services/users/content_info.h"
#include "space/elements/furniture_builder.h"

// A DIY photo container: a furniture prop that shows the first picture of a feed content on its
// picture materials, and its catalogue row's background texture on its background materials.

namespace diorama {

class SceneObjectComponent;

/// The feed content whose first image the container shows. Set it to show another.
class PhotoContainerContentComponent final : public CSODirtyComponent<Ref<new_content_info>> {};

/// Builds a photo container from a furniture record: a furniture that is selectable as a DIY
/// element, with the content component and the view, but no highlight or place view.
class PhotoContainerBuilder final : public FurnitureBuilder {
protected:
    void BuildCSOType(const Ref<CObject>& cso) override;
    void BuildDataComponent(const Ref<CObject>& cso,
                            const Ref<SpaceFurnitureModel>& furnitureInfo) override;
    void BuildAbility(const Ref<CObject>& cso) override;
};

/// Puts the content's first picture on the model's "_Picture" materials and the row's background
/// on its "diy_furniture_background" ones. It waits for both the model and a content record, and
/// shows them again whenever either changes. The materials are the model's own: they are copied
/// from the template once for each model, so other containers keep theirs.
class PhotoContainerViewComponent final : public CSOViewComponent {
public:
    static constexpr char kPictureMaterial[] = "_Picture";
    static constexpr char kBackgroundMaterial[] = "diy_furniture_background";
    static constexpr char kBaseMap[] = "_BaseMap";

    void UpdateContent();
    /// Collects the picture and background materials of the current model.
    void InitMaterials();

    const std::vector<Ref<engine::Material>>& ContentMaterials() const { return contentMaterials_; }
    const std::vector<Ref<engine::Material>>& BackgroundMaterials() const {
        return backgroundMaterials_;
    }

private:
    void OnStart() override;
    void OnRemove() override;
    void OnNotifyContentDirty(const Ref<CSODirtyComponent<>>& component);
    Task<> SetImage(std::string imageUrl);
    void SetBackground();
    void ReleaseHandle();

    Ref<PhotoContainerContentComponent> contentComponent_;
    Ref<SceneObjectComponent> gameObjectComponent_;
    std::vector<Ref<engine::Material>> contentMaterials_;
    std::vector<Ref<engine::Material>> backgroundMaterials_;
    Weak<engine::Node> materialsOf_;  ///< The model that the lists were collected from.
    Ref<engine::AssetHandle> assetHandle_;
    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
