/*
 * Loads and shows the models of a zone's background, climate and light. A view starts a load when
 * the element's asset component reports a change; the load takes a number from request_, waits for
 * the asset, and goes on only if no newer request or removal has changed that number. It then
 * places the model and sets the completion flag, which Clear resets when it destroys a shown
 * model. The light adds a prefetch at its start and a wait for its preset, and hands the rig to
 * the element's scene object component.
 */
#include "space/elements/environment_views.h"

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/waits.h"
#include "kit/layer_utility.h"
#include "look/effect_loader.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_const.h"
#include "space/document/space_evt.h"
#include "space/elements/cso_faster.h"

namespace diorama {
namespace {

/// How far below the floor the backdrop lies, in world units.
constexpr float kBackdropDepth = 0.4f;

void SetComplete(const Ref<CObject>& cso, bool complete) {
    Fast(cso).CreateComplete()->SetValue(complete);
}

/// Follows the dirty notices of a component of the entity, if it has one.
template <class View, class Handler>
void Follow(View* view, std::vector<Connection>& subscriptions,
            const Ref<CSODirtyComponent<>>& component, Handler handler) {
    // A component that the entity lacks is simply not followed, so the builder has to add it
    // before the view starts.
    if (!component) return;
    subscriptions.push_back(
        component->OnDirty.Connect({view, [view, handler](const auto&) { (view->*handler)(); }}));
}

}  // namespace

void EnvironmentViewComponent::OnStart() {
    // No load yet: the first follows the notice of the asset that the builder set.
    Follow(this, subscriptions_, Fast(cso).AssetId(), &EnvironmentViewComponent::Reload);
}

void EnvironmentViewComponent::OnRemove() {
    subscriptions_.clear();
    // Makes a load that is still waiting stale: its number no longer matches, so it creates no
    // model after the removal.
    ++request_;
    Clear();
}

void EnvironmentViewComponent::Clear() {
    if (!loaded_) return;
    // The member is null before the node is destroyed, so nothing that the destruction runs can
    // reach the old model through Loaded().
    std::exchange(loaded_, nullptr)->Destroy();
    SetComplete(cso, false);
}

void EnvironmentViewComponent::ShowLoaded(bool show) const {
    if (loaded_) loaded_->SetActive(show);
}

Task<> EnvironmentViewComponent::Load() {
    const std::string assetId = Fast(cso).AssetId()->AssetId();
    if (assetId.empty()) co_return;
    // Two quick changes give loads 1 and 2; if load 1 ends last, it finds request_ at 2 and
    // returns without touching the model of load 2.
    const int request = ++request_;
    // The old model goes before the wait, so nothing shows while the new one loads. The light's
    // Load keeps its old rig through that wait.
    Clear();
    const auto result = co_await AttachTaskToComp(
        ServiceAssetMgr::Instance()->GetAssetAndConfAsync(AssetToLoad(assetId)));
    if (IsCanceled() || cso->Destroying() || request != request_ || !result) co_return;
    const auto model = result->GetDefaultInstance(Transform());
    if (!model) co_return;
    // Set before Place, because the background's Place calls Recolor and SetShadowBgPosition,
    // which both work on Loaded().
    loaded_ = model;
    try {
        Place(model);
    } catch (const std::exception& error) {
        Log::Error("{} {} cannot be placed: {}", cso->Name(), assetId, error.what());
    }
    SetComplete(cso, true);
}

void BackgroundViewComponent::OnStart() {
    EnvironmentViewComponent::OnStart();
    // A new colour only repaints the loaded model; it starts no load.
    Follow(this, subscriptions_, FastBackground(cso).ColorParam(),
           &BackgroundViewComponent::Recolor);
}

std::string BackgroundViewComponent::AssetToLoad(const std::string& assetId) const {
    // Only the asset to load is swapped. The component keeps the default's own id, so an export
    // still names that.
    return assetId == SpaceConst::DefaultBackground ? SpaceConst::DefaultBackgroundAssetId
                                                    : assetId;
}

void BackgroundViewComponent::Place(const Ref<engine::Node>& model) {
    model->ResetLocal();
    model->SetLocalPosition({0, -kBackdropDepth, 0});
    Recolor();
    // Unlike the local position above, this sets the world position: x and z go to the world
    // origin wherever the view stands, and y keeps the depth just given.
    SetShadowBgPosition({0, 0, 0});
    LayerUtility::SetLayer(model, engine::NameToLayer("Ignore Raycast"));
}

void BackgroundViewComponent::SetShadowBgPosition(const Vector3& position) const {
    if (const auto& backdrop = Loaded()) {
        backdrop->SetPosition({position.x, backdrop->Position().y, position.z});
    }
}

void BackgroundViewComponent::Recolor() const {
    const auto& backdrop = Loaded();
    // A colour that arrives before the model is not lost, since Place calls this again once the
    // model is there.
    if (!backdrop) return;
    const Color color = FastBackground(cso).ColorParam()->ColorParam().ToColor();
    for (const auto& renderer : backdrop->GetComponentsInChildren<engine::MeshRenderer>()) {
        for (const auto& material : renderer->Materials()) {
            if (material) material->SetMainColor(color);
        }
    }
}

void ClimateViewComponent::Place(const Ref<engine::Node>& model) {
    LayerUtility::SetLayer(model, engine::NameToLayer("Ignore Raycast"));
}

void LightViewComponent::OnStart() {
    Follow(this, subscriptions_, FastLight(cso).AssetId(), &LightViewComponent::Reload);
    cso->AddEvtListener(CSOSpaceEvt::ChangeSpaceLight,
                        {this, &LightViewComponent::OnChangeSpaceLight});
    Prefetch();
}

Task<> LightViewComponent::Prefetch() {
    const std::string assetId = FastLight(cso).AssetId()->AssetId();
    if (assetId.empty()) co_return;
    // A load that has begun meanwhile waits for the same asset itself.
    const int request = request_;
    auto result =
        co_await AttachTaskToComp(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(assetId));
    if (IsCanceled() || cso->Destroying() || request != request_) co_return;
    if (!result || !result->IsValid()) co_return;  // The load tries again.
    prefetchedId_ = assetId;
    prefetched_ = std::move(result);
}

Ref<ResLoadResult> LightViewComponent::TakePrefetched(const std::string& assetId) {
    // Both members are emptied even if the ids differ, so an asset prefetched for an older id is
    // let go rather than kept for a later load. OnRemove passes an empty id just to drop it.
    auto result = std::exchange(prefetched_, nullptr);
    return std::exchange(prefetchedId_, {}) == assetId ? result : nullptr;
}

void LightViewComponent::OnRemove() {
    subscriptions_.clear();
    cso->RemoveEvtListener(CSOSpaceEvt::ChangeSpaceLight,
                           {this, &LightViewComponent::OnChangeSpaceLight});
    ++request_;
    TakePrefetched({});
    Clear();
}

void LightViewComponent::OnActive(bool active) {
    const auto scene = cso->GetComp<SceneObjectComponent>();
    // Followers of the scene object hear of the rig again when the element turns active, though it
    // has not changed. Before the first rig there is nothing to announce.
    if (active && scene && scene->SceneObj()) scene->ForceDirty();
}

void LightViewComponent::OnChangeSpaceLight(int /*evtId*/, const Args& args) {
    if (args.GetOr<std::string>(0).empty()) {
        // Without a new number, a load under way would bring a rig back after it was taken away. A
        // non-empty id does nothing here: the asset component's notice starts that load.
        ++request_;
        Clear();
    }
}

void LightViewComponent::ChangeSpaceLight(const std::string& /*assetId*/) {
    // The argument is not used: Load reads the id from the asset component, so that must be set
    // first.
    Reload();
}

Ref<engine::Light> LightViewComponent::GetLight() const {
    const auto main = lightObj_ ? lightObj_->FindDeep("mainLight") : nullptr;
    return main ? main->GetComponent<engine::Light>() : nullptr;
}

void LightViewComponent::Clear() {
    if (!lightObj_) return;
    std::exchange(lightObj_, nullptr)->Destroy();
    SetComplete(cso, false);
}

void LightViewComponent::ShowRig(bool show) const {
    if (lightObj_) lightObj_->SetActive(show);
}

Task<> LightViewComponent::Load() {
    const std::string assetId = FastLight(cso).AssetId()->AssetId();
    if (assetId.empty()) co_return;
    // The newest request wins: an older one that ends later is dropped.
    const int request = ++request_;
    // The first load takes the asset that the view asked for as it started, with no frame's wait.
    auto result = TakePrefetched(assetId);
    if (!result) {
        result =
            co_await AttachTaskToComp(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(assetId));
    }
    const auto stale = [&] { return IsCanceled() || cso->Destroying() || request != request_; };
    if (stale()) co_return;
    // The old rig goes only now, so it lights the room during the wait. It goes even if the new
    // asset failed, which leaves the element without a rig and incomplete.
    Clear();
    const auto rig = result ? result->GetDefaultInstance(Transform()) : nullptr;
    if (!rig) co_return;
    ++loadCount_;
    rig->ResetLocal();
    // Held before the next wait, so that Clear can destroy this rig if a newer load or the removal
    // overtakes it. That is why the stale return below destroys nothing itself.
    lightObj_ = rig;

    // The preset goes in with the rig, so that no frame draws the room without its light. A
    // loader that is not awake, under an inactive node, makes its first load in a fixed step.
    if (const auto loader = rig->GetComponentInChildren<KipEffectLoader>()) {
        loader->LoadFirst();
        if (loader->FirstVisible()) {
            co_await AttachTaskToComp(engine::WaitUntil(
                [loader] { return loader->Destroyed() || !loader->FirstVisible(); }));
            if (stale()) co_return;
        }
    }
    // Handed out only after the wait for the preset, so a load that went stale there never
    // announces its rig.
    FastLight(cso).GameObject()->SetSceneObj(rig);
    try {
        Configure();
    } catch (const std::exception& error) {
        Log::Error("Light {} cannot be set up: {}", assetId, error.what());
    }
    cso->SendEvt(CSOSpaceEvt::AddLightFinish);
    SetComplete(cso, true);
}

void LightViewComponent::Configure() const {
    if (const auto main = GetLight()) {
        // The main light's mask is replaced as a whole, while the loop below only adds layers to
        // what each light already has.
        main->cullingMask =
            engine::LayerMask::Of({"Default", "Ignore Raycast", "Player", "Furniture",
                                   "Hidden_Furniture", "Hidden_Player", "Selected"});
    }
    const auto extra = engine::LayerMask::Of({"Player", "Furniture"});
    for (const auto& light :
         lightObj_->GetComponentsInChildren<engine::Light>(engine::Inactive::Include)) {
        light->cullingMask = light->cullingMask | extra;
    }
}

}  // namespace diorama
