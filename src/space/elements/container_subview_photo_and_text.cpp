/*
 * Shows the first post's picture on a photo wall and cross-fades when another post becomes first.
 * SetData takes a whole list; OnDataAdded and OnDataDeleted compare the first post with
 * currContainerInfo_ and, if it differs, start a switch to the hidden slot. SwitchTo waits for the
 * download, checks that the view and the post still stand, fills the slot and moves the blend.
 * isShowBImage_ changes only at that point, so an overtaken download leaves the picture on show as
 * it is.
 */
#include "space/elements/container_subview_photo_and_text.h"

#include "bridge/business_track_helper.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/render/mesh_renderer.h"
#include "services/assets/asset_loading.h"
#include "services/data/data_center.h"
#include "space/document/space_contexts.h"
#include "space/elements/container_components.h"
#include "space/elements/container_helper.h"
#include "space/elements/cso_faster.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_container_ability.h"

namespace diorama {
namespace {

constexpr std::string_view kPicturePath = "QX_gr_container_06/QX_gr_container_06";
constexpr std::string_view kPictureMaterial = "QX_gr_container_06_pic";

std::string_view BeforeQuery(std::string_view url) {
    return url.substr(0, url.find('?'));
}

}  // namespace

void ContainerSubviewPhotoAndText::Init(const Ref<engine::Node>& root) {
    if (const auto picture = root->Find(kPicturePath)) {
        ctlRenderer_ = picture->GetComponent<engine::MeshRenderer>();
        if (ctlRenderer_) {
            // The name only has to contain the constant, and the first match is taken. Without one
            // ctlMaterial_ stays null, and SetMat and SetMapLerp do nothing.
            for (const auto& material : ctlRenderer_->Materials()) {
                if (material && material->Name().find(kPictureMaterial) != std::string::npos) {
                    ctlMaterial_ = material;
                    break;
                }
            }
        }
    }
    defaultGobj_ = root->FindDeep("Defaultcontent");
    if (defaultGobj_) defaultGobj_->SetActive(false);

    // Emptied first so that a second Init doesn't append the ids again; SwitchTo picks them by
    // position.
    switchContentAnim_.clear();
    const auto conf = FastFurniture(cso).PropConf();
    if (const auto* row = conf ? conf->Conf() : nullptr) {
        const auto& unit = row->prop_container_info().switch_content_anim().unit1();
        for (const auto& animation : unit.default_anim()) {
            switchContentAnim_.push_back(animation.animation_id());
        }
    }
    containerView_ = cso->GetView<ContainerView>();
}

const ContentList& ContainerSubviewPhotoAndText::Contents() const {
    // A shared empty list lets this return a reference even when the view or its component is
    // gone.
    static const ContentList none;
    const auto view = containerView_.Lock();
    return view && view->GetFeedContentInfoComponent()
               ? view->GetFeedContentInfoComponent()->Value()
               : none;
}

std::string ContainerSubviewPhotoAndText::FirstImageUrl(const Ref<new_content_info>& content) {
    return content && !content->images.empty() ? content->images.front().image_url : "";
}

void ContainerSubviewPhotoAndText::SetData(const ContentList& info) {
    SetDefaultContentShowed(info.empty());
    if (!info.empty()) {
        currContainerInfo_ = info.front();
        // If the slot on show already holds the first post's image, a reload only sets the blend
        // to that slot and downloads nothing.
        const auto slot = isShowBImage_ ? imageBName : imageAName;
        const auto shown = ctlMaterial_ ? ctlMaterial_->GetTexture(slot) : nullptr;
        if (shown && IsSameImageUrl(shown->Name(), FirstImageUrl(currContainerInfo_))) {
            SetMapLerp(isShowBImage_ ? 1 : 0);
        } else {
            // Both slots are cleared so that the previous post's picture doesn't stand for the new
            // post while it loads, or for good if the new post has no image.
            SetMat(imageAName, nullptr);
            SetMat(imageBName, nullptr);
            if (!currContainerInfo_->images.empty()) SwitchTo(true);
        }
    }

    const auto space = cso->GetContext<SpaceIdContext>();
    const auto center = DataCenter::Instance();
    if (space && center->IsMe(space->SpaceId) &&
        ContainerHelper::NewUserStateId() == "has_bubble") {
        BusinessTrackHelper::ViewWidget(BusinessTrackHelper::Builder()
                                            .SetPage("PageMyLounge")
                                            .SetCard("postPicStatus_card")
                                            .SetStateId("has_bubble"));
    }
    // Set even while a picture is still loading; from here on ZoneOnVisible may reload the
    // contents.
    isComplete_ = true;
}

void ContainerSubviewPhotoAndText::SwitchToFirst() {
    const auto& list = Contents();
    // Needs a current post and a non-empty list. A change behind the first post ends here, since
    // the picture on show is still right.
    if (list.front()->content_id == currContainerInfo_->content_id) return;
    currContainerInfo_ = list.front();
    SwitchTo(!isShowBImage_);
}

void ContainerSubviewPhotoAndText::OnDataAdded(int /*changedCount*/) {
    // Without a current post the default content may be showing, and only SetData hides it.
    if (!currContainerInfo_) return SetData(Contents());
    SwitchToFirst();
}

void ContainerSubviewPhotoAndText::OnDataDeleted() {
    if (Contents().empty()) {
        SetDefaultContentShowed(true);
        // A download still under way for the removed post then finds no current post in SwitchTo
        // and gives up, and the next added post goes through SetData.
        currContainerInfo_ = nullptr;
        return;
    }
    if (!currContainerInfo_) return SetData(Contents());
    SwitchToFirst();
}

void ContainerSubviewPhotoAndText::ZoneOnVisible(const Ref<ZoneOnVisibleMsgComponent>& /*comp*/) {
    if (!Actived() || !isComplete_) return;
    if (const auto ability = cso->GetAbility<ContainerPhotoAndTextAbility>())
        ability->LoadContent();
}

void ContainerSubviewPhotoAndText::OnActive(bool active) {
    // Abandons a picture on its way.
    if (!active) CancelTokenResource().Cancel();
}

void ContainerSubviewPhotoAndText::SetMat(std::string_view mapName,
                                          const Ref<engine::Texture>& t) const {
    if (ctlMaterial_) ctlMaterial_->SetTexture(mapName, t);
}

void ContainerSubviewPhotoAndText::SetMapLerp(float val) const {
    // On the material, where the switch animations also write it.
    if (ctlMaterial_) ctlMaterial_->SetFloat(mapLerpName, val);
}

void ContainerSubviewPhotoAndText::SetDefaultContentShowed(bool isShow) const {
    if (defaultGobj_) defaultGobj_->SetActive(isShow);
    // Hiding leaves the slots alone, because SetData reads the shown slot's texture right after
    // this call.
    if (!isShow) return;
    SetMat(imageAName, nullptr);
    SetMat(imageBName, nullptr);
}

bool ContainerSubviewPhotoAndText::IsSameImageUrl(std::string_view url1, std::string_view url2) {
    // Thus "p.jpg?t=1" and "p.jpg?t=2" count as one image, while two posts without images, whose
    // URLs are empty, don't match.
    return !url1.empty() && !url2.empty() && BeforeQuery(url1) == BeforeQuery(url2);
}

Task<Ref<engine::Texture>> ContainerSubviewPhotoAndText::DownloadImage(std::string imageUrl) {
    const auto handle = LoadWebAssetImageNativeAsync(std::move(imageUrl), ImageSizeType::Middle);
    if (!handle) co_return nullptr;
    const CancellationToken token = CancelTokenResource().Token();
    co_await AttachTaskToComp(handle->GetTask(), token);
    if (token.IsCancellationRequested()) co_return nullptr;
    if (!Added() || cso->Destroying()) {
        handle->Release();
        co_return nullptr;
    }
    if (!handle->Succeeded()) co_return nullptr;
    co_return handle->GetTexture(Transform());
}

Task<> ContainerSubviewPhotoAndText::SwitchTo(bool showBImage) {
    if (!currContainerInfo_) co_return;
    const std::string contentId = currContainerInfo_->content_id;
    const auto slot = showBImage ? imageBName : imageAName;
    const int index = showBImage ? 0 : 1;
    const std::string url = FirstImageUrl(currContainerInfo_);
    const CancellationToken token = CancelTokenResource().Token();

    const auto texture = co_await DownloadImage(url);
    if (token.IsCancellationRequested() || !Added() || cso->Destroying()) co_return;
    // If post 2 became current while post 1 was loading, post 1's picture is dropped here.
    if (!currContainerInfo_ || currContainerInfo_->content_id != contentId) co_return;

    isShowBImage_ = showBImage;
    SetMat(slot, texture);
    // SetData recognises the slot's picture by this name.
    if (texture) texture->SetName(url);
    const auto view = containerView_.Lock();
    // With a single catalogue animation, index 0 serves the switch to B, but index 1 for the
    // switch to A fails the size check, and the blend is set directly below.
    const bool played = view && index < std::ssize(switchContentAnim_) &&
                        view->PlaySwitchContentAnimation(switchContentAnim_[index], index);
    if (played) co_return;
    // Without an animation nothing would move the blend, and the old picture would stay. An earlier
    // switch that still holds its end would write it back.
    if (view) {
        for (const auto& animationId : switchContentAnim_) view->StopFristAnimation(animationId);
    }
    SetMapLerp(showBImage ? 1 : 0);
}

}  // namespace diorama
