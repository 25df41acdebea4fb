/*
 * Loads a furniture's model and keeps its look in step with the entity's components. LoadView()
 * fetches the asset, ShowModel() installs the model and EndLoad() marks the furniture complete;
 * OnStart(), OnUpdate() and OnShowView() can each begin this, and viewLoading_ and
 * viewLoadComplete_ keep them from loading twice. Signals from the colour, interaction, photo and
 * model holder components lead to the refresh methods, which do nothing until the model they need
 * is there. The photo has its own load, whose handle also tells which request is the latest.
 */
#include "space/elements/furniture_view.h"

#include <numbers>

#include "avatar/animation/animation_mgr.h"
#include "base/random.h"
#include "bridge/business_track_helper.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/packages/asset_handle.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/waits.h"
#include "look/lod_util.h"
#include "services/assets/asset_loading.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/document/scene_object_component.h"
#include "space/elements/cso_faster.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/furniture_diy_content.h"
#include "space/elements/interact_component.h"
#include "space/elements/place_obj_view.h"
#include "space/elements/prop_conf_component.h"

namespace diorama {
namespace {

const engine::PropertyId kBaseColor = "_BaseColor";
const engine::PropertyId kUVRotationColumn = "_UVRotationColumn";
const engine::PropertyId kBaseMapST = "_BaseMap_ST";

/// The answer of one asset load, which may come after its waiter has given up.
struct LoadAnswer : Object {
    Ref<ResLoadResult> result;
    bool done = false;
    bool failed = false;
};

// Runs apart from LoadView(), which may stop waiting first; hence the id by value and the shared
// answer. Errors are caught here so that `done` is set on failure too, and the waiter need not sit
// out the whole time limit.
Task<> Fetch(std::string assetId, Ref<LoadAnswer> answer) {
    try {
        answer->result = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(assetId);
    } catch (const std::exception& error) {
        Log::Error("Furniture {} failed to load: {}", assetId, error.what());
        answer->failed = true;
    }
    // Set last: whoever sees `done` can rely on `result` and `failed`.
    answer->done = true;
}

void SetFlag(const Ref<CObject>& cso, bool complete) {
    if (const auto flag = cso->GetComp<CreateCompleteComponent>()) flag->SetValue(complete);
    if (const auto flag = cso->GetComp<SpaceCreateCompleteFlagComponent>()) {
        flag->SetValue(complete);
    }
}

}  // namespace

void FurnitureViewComponent::OnStart() {
    const auto follow = [this](const Ref<CSODirtyComponent<>>& component, auto handler) {
        if (!component) return;
        subscriptions_.push_back(component->OnDirty.Connect(
            {this, [this, handler](const auto&) { (this->*handler)(); }}));
    };
    // The photo needs both the model and the content, which may come in either order, so both
    // signals lead to the same handler.
    follow(FastFurniture(cso).GameObject(), &FurnitureViewComponent::OnUpdatePropModifyContent);
    follow(cso->GetComp<SpaceFurnitureDiyContentComponent>(),
           &FurnitureViewComponent::OnUpdatePropModifyContent);
    follow(FastFurniture(cso).ColorParam(), &FurnitureViewComponent::RefreshColor);
    if (!root_ && !viewLoading_) LoadView();
    propAnimPlayer_ = OrmAnimationMgr::Instance()->CreatePropAnimationWrap(Random::Shared().Guid());
    follow(FastFurniture(cso).FurnitureInteract(), &FurnitureViewComponent::RefreshAnim);
}

void FurnitureViewComponent::OnRemove() {
    // Goes first, so that the teardown below does not call the handlers of this view.
    subscriptions_.clear();
    Destroy();
    // The view never hands its player on, so it gives it back here.
    if (const auto player = std::exchange(propAnimPlayer_, nullptr)) player->Dispose();
    if (const auto handle = std::exchange(propModifyTextureHandle_, nullptr)) handle->Release();
}

void FurnitureViewComponent::OnUpdate() {
    // After Destroy() has removed a model, the next update loads it again. A load that ended
    // without a model leaves viewLoadComplete_ set and so is not repeated every frame.
    if (!viewLoading_ && !viewLoadComplete_) LoadView();
}

void FurnitureViewComponent::OnShowView() {
    if (!root_ && !viewLoading_) {
        // If an earlier load ended without a model, viewLoadComplete_ is still set, and this only
        // runs EndLoad() again.
        LoadView();
    } else if (root_) {
        root_->SetActive(true);
    }
}

void FurnitureViewComponent::OnHideView() {
    if (root_) root_->SetActive(false);
}

void FurnitureViewComponent::Destroy() {
    // Without a model the flags stay as they are, which keeps a failed load from starting over.
    if (!root_) return;
    // root_ is emptied before the node is destroyed, so code that runs during the destruction
    // finds no model here.
    std::exchange(root_, nullptr)->Destroy();
    viewLoadComplete_ = false;
    if (const auto flag = cso->GetComp<CreateCompleteComponent>()) flag->SetValue(false);
}

Task<> FurnitureViewComponent::LoadView() {
    // One load at a time; a second one waits, and then finds the first has done the work.
    if (viewLoading_) {
        // The wait outlives a cancelled task, so it must not hold on to a removed view.
        co_await AttachTaskToComp(engine::WaitUntil([view = Weak<FurnitureViewComponent>(this)] {
            const auto alive = view.Lock();
            return !alive || !alive->viewLoading_;
        }));
        if (IsCanceled()) co_return;
    }
    // Set before the first wait of the load itself, so that updates in the meantime do not begin
    // another.
    viewLoading_ = true;

    const auto assetId = cso->GetComp<AssetIdComponent>();
    // Checked after the wait above, during which the view may have been removed or the other load
    // may have finished.
    if (Added() && !viewLoadComplete_ && !cso->Destroying() && assetId) {
        const auto answer = New<LoadAnswer>();
        Fetch(assetId->AssetId(), answer);
        // False when the time limit passes first. Then nothing is shown or tracked, but EndLoad()
        // still runs; a late answer only fills the shared object and is dropped with it.
        const bool arrived = co_await AttachTaskToComp(
            engine::WaitUntilOrTimeout([answer] { return answer->done; }, kLoadTimeout));
        if (IsCanceled()) co_return;
        if (answer->failed) {
            TrackLoadFail();
        } else if (arrived && Added()) {
            // An exception must not skip EndLoad(): viewLoading_ would stay true and no later load
            // could begin.
            try {
                ShowModel(answer->result);
            } catch (const std::exception& error) {
                Log::Error("Furniture {} cannot be shown: {}", assetId->AssetId(), error.what());
                TrackLoadFail();
            }
        }
    }
    EndLoad();
}

void FurnitureViewComponent::ShowModel(const Ref<ResLoadResult>& result) {
    Destroy();
    // An empty result is no error: the old model is gone, none replaces it and nothing is tracked.
    // A result without a model throws, and LoadView() tracks it.
    if (!result) return;
    const auto model = result->GetDefaultInstance(Transform());
    if (!model) throw Error("The prop has no model");
    root_ = model;
    root_->ResetLocal();
    // root_ must be set by now, because the holder's signal leads to InitPropModifyMaterial(),
    // which searches root_.
    FastFurniture(cso).GameObject()->SetSceneObj(root_);
    if (const auto place = cso->GetView<PlaceObjViewComponent>()) place->SetGameObj(root_);
    LODUtil::HideLod(root_);
    RefreshColor();
    CSOFurnitureHelper::SetSignAndLayer(root_, FastFurniture(cso).ObjectId()->ObjId());
}

void FurnitureViewComponent::EndLoad() {
    // Both members change before the flags are announced, so a listener that asks this view sees
    // the load as ended.
    viewLoadComplete_ = true;
    viewLoading_ = false;
    SetFlag(cso, true);
    RefreshAnim();
}

void FurnitureViewComponent::TrackLoadFail() const {
    BusinessTrackHelper::CustomPerformanceEvent(
        BusinessTrackHelper::Builder()
            .SetParam("goods_id", FastFurniture(cso).AssetId()->AssetId())
            .SetParam("page_type", "person"),
        "putSourceFail");
}

// A colour that changes before the model is there is not lost, since ShowModel() calls this again.
void FurnitureViewComponent::RefreshColor() const {
    const auto conf = FastFurniture(cso).PropConf();
    if (!root_ || !conf || !conf->IsSupportChangeColor()) return;
    const Color color = FastFurniture(cso).ColorParam()->ColorParam().ToColor();
    for (const auto& renderer : root_->GetComponentsInChildren<engine::MeshRenderer>()) {
        for (const auto& material : renderer->Materials()) {
            if (material) material->SetMainColor(color);
        }
    }
}

void FurnitureViewComponent::RefreshAnim() {
    if (!root_ || !propAnimPlayer_) return;
    const auto interact = FastFurniture(cso).FurnitureInteract();
    // One occupied seat stops the animations of all seats.
    if (interact && !interact->Sit.empty()) return StopAllSeatAnim();
    PlayAllSeatAnim(FastFurniture(cso).AssetId()->AssetId());
}

// Starts the first animation of each seat in order. Seats without one are passed over.
void FurnitureViewComponent::PlayAllSeatAnim(const std::string& assetId) {
    const auto* row = CSOFurnitureHelper::GetPropConf(assetId);
    if (!row) return;
    for (const auto& seat : row->seat_list()) {
        if (seat.seat_anim().empty()) continue;
        const auto& wanted = seat.seat_anim(0).animation_id();
        const ::Asset::Animation* found = nullptr;
        for (const auto& animation : row->common_animation().animations()) {
            // The loop runs on after a match, so of several entries with the same id the last is
            // taken; PlayPropSeatAnim() takes the first.
            if (animation.animation_id() == wanted) found = &animation;
        }
        // A seat that names no known animation ends the walk.
        if (!found) return;
        propAnimPlayer_->Add(*found, root_, nullptr);
    }
}

void FurnitureViewComponent::StopAllSeatAnim() {
    propAnimPlayer_->StopAll();
}

void FurnitureViewComponent::PlayPropSeatAnim(const std::string& assetId, int seatIndex,
                                              int animIndex) {
    const auto* row = CSOFurnitureHelper::GetPropConf(assetId);
    if (!row || !root_ || seatIndex < 0 || seatIndex >= row->seat_list_size()) return;
    const auto& seat = row->seat_list(seatIndex);
    if (animIndex < 0 || animIndex >= seat.seat_anim_size()) return;
    const auto& wanted = seat.seat_anim(animIndex).animation_id();
    for (const auto& animation : row->common_animation().animations()) {
        if (animation.animation_id() == wanted)
            return propAnimPlayer_->Add(animation, root_, nullptr);
    }
}

// Stops and removes all the animations listed for the seat, not just the first, which is the one
// PlayAllSeatAnim() starts.
void FurnitureViewComponent::StopDefaultSeatAnim(const std::string& assetId, int seatIndex) {
    const auto* row = CSOFurnitureHelper::GetPropConf(assetId);
    if (!row || seatIndex < 0 || seatIndex >= row->seat_list_size()) return;
    for (const auto& entry : row->seat_list(seatIndex).seat_anim()) {
        for (const auto& animation : row->common_animation().animations()) {
            if (animation.animation_id() != entry.animation_id()) continue;
            propAnimPlayer_->Stop(animation, true);
            propAnimPlayer_->Remove(animation);
        }
    }
}

void FurnitureViewComponent::SetSecondMaterialOn(bool isOn) const {
    if (propModifyTargetMaterial_) {
        propModifyTargetMaterial_->SetColor(kBaseColor, {1, 1, 1, isOn ? 1.0f : 0.0f});
    }
}

// The four numbers are the columns (cos, sin) and (-sin, cos) of a rotation: 0 degrees gives {1,
// 0, 0, 1}, which changes nothing, and 90 gives about {0, 1, -1, 0}.
void FurnitureViewComponent::ApplyPropModifyParams(float deg, const Vector4& vec4) const {
    if (!propModifyTargetMaterial_) return;
    const float a = deg * std::numbers::pi_v<float> / 180;
    propModifyTargetMaterial_->SetVector(kUVRotationColumn,
                                         {std::cos(a), std::sin(a), -std::sin(a), std::cos(a)});
    propModifyTargetMaterial_->SetVector(kBaseMapST, vec4);
}

void FurnitureViewComponent::OnUpdatePropModifyContent() {
    const auto diy = cso->GetComp<SpaceFurnitureDiyContentComponent>();
    const auto scene = FastFurniture(cso).GameObject();
    if (!Added() || !diy || !scene || !scene->SceneObj()) return;
    // Comes before the image, as SetPropImageData() draws nothing without a target material.
    if (!propModifyTargetMaterial_) InitPropModifyMaterial();
    const auto& content = diy->Value();
    if (content && !content->ImageUrl.empty()) SetPropImageData(*content);
}

// Takes the first material slot whose shared material has "_uv2" in its name. If there is none the
// target stays null, the photo setters do nothing, and the next content signal searches again.
void FurnitureViewComponent::InitPropModifyMaterial() {
    if (!root_) return;
    for (const auto& renderer : root_->GetComponentsInChildren<engine::MeshRenderer>()) {
        const auto& shared = renderer->sharedMaterials;
        for (std::size_t i = 0; i < shared.size(); ++i) {
            if (!shared[i] || shared[i]->Name().find("_uv2") == std::string::npos) continue;
            // Relies on Materials() having the same order as sharedMaterials.
            propModifyTargetMaterial_ = renderer->Materials().at(i);
            return;
        }
    }
}

// Takes the content by value because the component's own may change while the image loads.
Task<> FurnitureViewComponent::SetPropImageData(SpaceFurnitureDiyContentModel content) {
    if (const auto previous = std::exchange(propModifyTextureHandle_, nullptr)) previous->Release();
    const auto handle = content.IsLocalImagePath
                            ? LoadLocalAssetImageWebAsync(Path(content.ImageUrl))
                            : LoadWebAssetImageNativeAsync(content.ImageUrl, ImageSizeType::Origin);
    if (!handle) co_return;
    // Kept in the member until the next photo or OnRemove() releases it.
    propModifyTextureHandle_ = handle;
    co_await AttachTaskToComp(handle->GetTask());
    // Only the latest request may draw. If photo B is chosen while A loads, the member holds B's
    // handle when A arrives, and A's call ends here. OnRemove() empties the member, which ends the
    // call in the same way.
    if (IsCanceled() || propModifyTextureHandle_ != handle || !handle->Succeeded() || !root_) {
        co_return;
    }
    const auto texture = handle->GetTexture2D(root_);
    if (!texture || !propModifyTargetMaterial_) co_return;
    // The layer is made opaque only now that a texture is at hand.
    SetSecondMaterialOn(true);
    propModifyTargetMaterial_->SetMainTexture(texture);
    ApplyPropModifyParams(content.GetAngle(), content.GetVector4());
}

}  // namespace diorama
