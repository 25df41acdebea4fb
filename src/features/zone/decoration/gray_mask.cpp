/*
 * Dims the zone camera's view with a mask and draws the selected objects over it. InitMask
 * registers a render feature with the global pipeline and starts loading the mask; UpdateMask then
 * switches the objects' layers and the mask together. Callers list objects with AddSelectObj
 * before they turn the mask on, because turning on moves just what is listed and turning off
 * empties the list. OnDestroy puts back the layers and takes the feature out of the pipeline.
 */
#include "features/zone/decoration/gray_mask.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_pass.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {

REGISTER_TYPE(PersonalZoneRenderGrayMask);

/// Draws the selected objects again after everything else, so that the mask lies between them
/// and the scene.
class PersonalZoneRenderGrayMask::SelectedPass final : public engine::RenderPass {
public:
    void Execute(engine::RenderContext& context) override {
        // Without cleared depth, anything the scene drew nearer to the camera would still hide the
        // selected objects.
        context.ClearDepth();
        context.DrawRenderers({.layers = engine::LayerMask::Of({kSelectedLayer})});
    }
};

class PersonalZoneRenderGrayMask::SelectedFeature final : public engine::RendererFeature {
public:
    // Weak, because the pipeline owns the feature and must not keep the camera or the mask alive
    // through it.
    Weak<engine::Camera> camera;
    Weak<engine::Node> mask;

    void AddRenderPasses(std::vector<Ref<engine::RenderPass>>& passes,
                         engine::Camera& drawing) override {
        const auto shown = mask.Lock();
        // The feature list is shared by all cameras, so the pass is added just for the camera that
        // carries the mask, and just while the mask shows.
        if (!shown || !shown->ActiveInHierarchy() || camera.Lock().get() != &drawing) return;
        passes.push_back(pass_);
    }

private:
    Ref<SelectedPass> pass_ = New<SelectedPass>();
};

void PersonalZoneRenderGrayMask::InitMask(const Ref<engine::Camera>& camera) {
    if (std::exchange(inited_, true) || !camera) return;
    mainCamera_ = camera;
    // Objects moved to this layer would drop out of the camera's view if its culling mask lacked
    // the bit.
    camera->cullingMask = camera->cullingMask | engine::LayerMask::Of({kSelectedLayer});
    feature_ = New<SelectedFeature>();
    feature_->camera = camera;
    engine::RenderPipeline::Get().features.push_back(feature_);
    LoadMask(camera);
}

Task<> PersonalZoneRenderGrayMask::LoadMask(Weak<engine::Camera> camera) {
    // The component may be destroyed while the mask loads, so the members are touched only after
    // this reference has been locked again.
    const Weak<PersonalZoneRenderGrayMask> self(this);
    const auto handle = co_await ServiceAssetMgr::Instance()->LoadHandlerBaseAsync<engine::Node>(
        std::string(kMaskPath));
    const auto owner = self.Lock();
    const auto lens = camera.Lock();
    if (!owner || !lens || !handle) co_return;
    const auto mask = handle->InstantiateSync(lens->GetNode());
    if (!mask) co_return;
    // Just beyond the near plane, or the mask would be clipped: a near plane of 0.3 puts it at
    // 0.4.
    mask->SetLocalPosition({0, 0, lens->nearClipPlane + 0.1f});
    mask->SetLocalEulerAngles(Vector3(0));
    mask_ = mask;
    feature_->mask = mask;
    Rescale();
    if (const auto renderer = mask->GetComponentInChildren<engine::Renderer>()) {
        maskMat_ = renderer->GetMaterial();
        if (groundMat && maskMat_) {
            Color tint = groundMat->GetColor("_MainColor");
            tint.a = 0.5f;
            maskMat_->SetColor("_BaseColor", tint);
        }
    }
    // A request made while it loaded.
    mask->SetActive(lastState_);
}

void PersonalZoneRenderGrayMask::Rescale() const {
    const auto camera = mainCamera_.Lock();
    const auto mask = mask_.Lock();
    if (!camera || !mask) return;
    // A size of 5 with an aspect of 0.5 gives the scale (10, 20, 1).
    const float size = camera->orthographicSize;
    mask->SetLocalScale({size * camera->Aspect() * 4, size * 4, 1});
}

void PersonalZoneRenderGrayMask::LateUpdate() {
    const auto mask = mask_.Lock();
    if (mask && mask->ActiveSelf()) Rescale();
}

void PersonalZoneRenderGrayMask::UpdateMask() {
    // Acts on changes only. A repeated call with the mask on returns at the canSwitch_ test, so
    // objects listed meanwhile stay in their own layers. If the mask has not loaded, the layers
    // switch all the same and LoadMask later reads lastState_.
    if (!isOn && !lastState_) return;
    if (isOn != lastState_) {
        canSwitch_ = true;
    } else if (!canSwitch_) {
        return;
    }
    const auto mask = mask_.Lock();
    if (isOn) {
        Rescale();
        SetAllObjLayer(kSelectedLayer);
        if (mask) mask->SetActive(true);
    } else {
        if (mask) mask->SetActive(false);
        // Must come before the lists are cleared, since they hold the only record of the old
        // layers.
        RevertAllObjLayer();
        selectedObj_.clear();
        selectObjOldLayer_.clear();
    }
    canSwitch_ = false;
    lastState_ = isOn;
}

void PersonalZoneRenderGrayMask::SetAllObjLayer(std::string_view layerName) {
    layerID_ = engine::NameToLayer(layerName);
    if (layerID_ < 0) return;
    for (const auto& listed : selectedObj_) {
        const auto node = listed.Lock();
        if (node && node->Layer() != layerID_) node->SetLayer(layerID_);
    }
}

void PersonalZoneRenderGrayMask::RevertAllObjLayer() {
    for (std::size_t i = 0; i < selectedObj_.size(); ++i) {
        // The two lists run in parallel: entry i of one is the layer of entry i of the other, so
        // they must grow and empty together.
        const auto node = selectedObj_[i].Lock();
        if (node && node->Layer() != selectObjOldLayer_[i]) node->SetLayer(selectObjOldLayer_[i]);
    }
}

void PersonalZoneRenderGrayMask::AddSelectObj(const Ref<engine::Node>& obj) {
    if (!obj) return;
    for (const auto& child : obj->Children()) {
        selectedObj_.push_back(child);
        // The layer is read at listing time. A node that already sits in the selected layer would
        // be remembered as belonging there.
        selectObjOldLayer_.push_back(child->Layer());
        AddSelectObj(child);
    }
}

void PersonalZoneRenderGrayMask::OnDestroy() {
    RevertAllObjLayer();
    if (feature_) std::erase(engine::RenderPipeline::Get().features, feature_);
    if (const auto mask = mask_.Lock()) mask->Destroy();
}

}  // namespace diorama
