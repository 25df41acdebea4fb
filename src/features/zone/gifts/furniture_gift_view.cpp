#include "features/zone/gifts/furniture_gift_view.h"

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/tween/node_tweens.h"
#include "entity/entity.h"
#include "features/zone/gifts/gift_owner_portrait.h"
#include "services/assets/res_load_result.h"
#include "services/assets/service_asset_mgr.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/elements/cso_faster.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/furniture_view.h"
#include "space/elements/gift_components.h"
#include "space/tips/ui_tips.h"

namespace diorama {
namespace {

constexpr float kWrapSeconds = 0.5f;
/// The box's part of the furniture's size in the room, per grid unit of its box size.
constexpr float kInRoomScalePerUnit = 0.125f;
/// Where the box's root sits above the furniture's node.
constexpr Vector3 kBoxLift{0, 0.1f, 0};
/// The size, in cells, of a box outside the room at kOutOfRoomScale. One of fewer cells waits
/// beside a room larger than one block, at this scale per cell: inside its cells' footprint, with
/// room to spare between it and the next.
constexpr float kOutOfRoomBoxCells = 4;
constexpr float kBesideLargeRoomScalePerCell = 0.085f;
/// The portrait's height over the furniture's node, per grid unit of its box size.
constexpr float kPortraitHeightPerUnit = 0.27f;
/// The face shows at full size while the height above is at least this share of the screen's
/// height, as in the full-screen room; seen from farther, as on the profile page's card, it shrinks
/// with the box, to no less than kLeastPortraitScale, so that it stays over its box and off the
/// heads of those in the room.
constexpr float kFullPortraitStem = 0.05f;
constexpr float kLeastPortraitScale = 0.55f;

bool IsWrapped(const Ref<CObject>& cso) {
    const auto status = FastFurniture(cso).PersonalZoneFurnitureGiftStatusData();
    return status && status->CurrentStatus() == GiftStatus::Package;
}

}  // namespace

bool PersonalZoneFurnitureGiftView::Wrapped() const {
    return IsWrapped(cso);
}

float PersonalZoneFurnitureGiftView::CalBoxSize(const Vector3Int& size) {
    return static_cast<float>(std::max(std::min({size.x, size.y, size.z}), 2));
}

float PersonalZoneFurnitureGiftView::BoxSize() const {
    const auto size = FastFurniture(cso).Size();
    return CalBoxSize(size ? size->size() : Vector3Int(0));
}

Ref<engine::Node> PersonalZoneFurnitureGiftView::FurnitureRoot() const {
    const auto view = cso->GetView<FurnitureViewComponent>();
    return view ? view->Root() : nullptr;
}

void PersonalZoneFurnitureGiftView::OnStart() {
    LoadBox();
    if (const auto complete = FastFurniture(cso).CreateComplete()) {
        subscriptions_.push_back(
            complete->OnDirty.Connect({this, [this](const auto&) { CheckFurnitureShow(); }}));
    }
}

void PersonalZoneFurnitureGiftView::OnRemove() {
    subscriptions_.clear();
    ClosePortrait();
}

Task<> PersonalZoneFurnitureGiftView::LoadBox() {
    if (Root) co_return;
    Ref<ResLoadResult> result;
    try {
        result = co_await AttachTaskToComp(
            ServiceAssetMgr::Instance()->GetAssetAndConfAsync(kGiftBoxAssetId));
    } catch (const std::exception& error) {
        // The gift is then shown without a box.
        Log::Warning("The gift box cannot be loaded: {}", error.what());
        co_return;
    }
    if (IsCanceled() || !result || Root) co_return;
    Root = result->GetDefaultInstance();
    if (!Root) co_return;
    boxAsset_ = result;
    if (cso->Destroying()) {
        std::exchange(Root, nullptr)->Destroy();
        co_return;
    }
    Root->SetParent(Transform());
    Effect = Root->Find(kEffectPath);
    Box = Root->Find(kBoxPath);
    if (Box) {
        Box->ResetLocal();
        Box->SetLocalScale(Vector3(kBoxModelScale));
    }
    if (Effect) Effect->SetActive(false);
    Root->ResetLocal();
    Root->SetLocalScale(Vector3(0));
    Root->SetLocalPosition(kBoxLift);
    if (const auto id = FastFurniture(cso).ObjectId()) {
        CSOFurnitureHelper::SetSignAndLayer(Root, id->ObjId());
    }
}

Task<> PersonalZoneFurnitureGiftView::Package(bool immediately, bool inSpace) {
    co_await AttachTaskToComp(LoadBox());
    if (IsCanceled()) co_return;
    float scale =
        BoxSize() < kOutOfRoomBoxCells ? BoxSize() * kBesideLargeRoomScalePerCell : kOutOfRoomScale;
    if (inSpace) {
        if (!Root) co_return;
        const float boxSize = BoxSize();
        scale = boxSize * kInRoomScalePerUnit;
        const auto placement = cso->GetComp<SpacePlacementComponent>();
        switch (placement ? placement->Direction() : FaceDirection::None) {
            case FaceDirection::FaceX: Root->SetLocalPosition({0, 0, scale}); break;
            case FaceDirection::FaceY:
                Root->SetLocalPosition({0, boxSize * 0.1f * 0.25f, 0});
                break;
            case FaceDirection::FaceZ:
                Root->SetLocalPosition({scale, 0, 0});
                faceZOffset = scale;
                break;
            default: break;
        }
    }
    if (immediately) {
        if (Root) Root->SetLocalScale(Vector3(scale));
        CheckFurnitureShow();
        co_return;
    }
    if (!Root) co_return;
    if (const auto furniture = FurnitureRoot()) {
        engine::TweenScale(furniture, Vector3(0), kWrapSeconds)->SetEase(engine::Ease::OutBounce);
    }
    const auto grow =
        engine::TweenScale(Root, Vector3(scale), kWrapSeconds)->SetEase(engine::Ease::OutBounce);
    co_await AttachTaskToComp(grow->Finished());
    if (IsCanceled()) co_return;
    CheckFurnitureShow();
}

Task<> PersonalZoneFurnitureGiftView::OpenPackage() {
    if (!Root) co_return;
    if (const auto furniture = FurnitureRoot()) {
        engine::TweenScale(furniture, Vector3(1), kWrapSeconds)->SetEase(engine::Ease::OutBounce);
    }
    const auto shrink =
        engine::TweenScale(Root, Vector3(0), kWrapSeconds)->SetEase(engine::Ease::InOutBounce);
    co_await AttachTaskToComp(shrink->Finished());
    if (IsCanceled()) co_return;
    if (Box) Box->SetActive(false);
    if (Effect) Effect->SetActive(true);
    CheckFurnitureShow();
}

void PersonalZoneFurnitureGiftView::CheckFurnitureShow() {
    if (cso->Destroying()) return;
    const bool wrapped = IsWrapped(cso);
    if (const auto furniture = FurnitureRoot()) furniture->SetActive(!wrapped);
    if (!wrapped) {
        ClosePortrait();
        return;
    }
    const auto owner = FastFurniture(cso).OwnerUid();
    if (!Root || !owner || owner->UserId().empty()) return;
    const std::string uid = owner->UserId();
    DataCenter::Instance()->GetUserInfos(
        {uid}, {this, [this, uid](const UserList& records, int) {
                    if (cso->Destroying() || tip) return;
                    for (const auto& record : records) {
                        if (!record || !record->userinfos || record->userinfos->userid != uid) {
                            continue;
                        }
                        OpenPortrait(record->userinfos->profile);
                        return;
                    }
                }});
}

void PersonalZoneFurnitureGiftView::OpenPortrait(const std::string& profile) {
    const auto tips = cso->GetContext<UITips2dContext>();
    if (!tips || !tips->Tips2d()) return;
    tip = tips->Tips2d()->Open<GiftOwnerPortrait>(TipsLayer::Normal, kTipsRankMark, {profile, cso});
    tip->isMark = true;
    const Weak<PersonalZoneFurnitureGiftView> view = this;
    tip->Follow(
        [view]() -> std::optional<Vector3> {
            const auto self = view.Lock();
            return self ? self->PortraitPosition() : std::nullopt;
        },
        Vector3(0));
}

std::optional<Vector3> PersonalZoneFurnitureGiftView::PortraitPosition() {
    if (cso->Destroying()) {
        ClosePortrait();
        return std::nullopt;
    }
    // The furniture's own node is off while the gift is wrapped: the box says whether it shows.
    if (tip) tip->SetVisible(Root && Root->ActiveInHierarchy());
    const auto furniture = FurnitureRoot();
    if (!furniture) return Vector3(0);
    Vector3 position = furniture->Position() + Vector3(0, kPortraitHeightPerUnit * BoxSize(), 0);
    const auto placement = cso->GetComp<SpacePlacementComponent>();
    if (placement && placement->Direction() != FaceDirection::FaceY) position.z += faceZOffset;
    if (tip) FitPortraitToBox(furniture->Position(), position);
    return position;
}

void PersonalZoneFurnitureGiftView::FitPortraitToBox(const Vector3& box, const Vector3& portrait) {
    const auto& camera = tip->wordCamera;
    const int screenHeight = engine::Platform::Get().screen.height;
    if (!camera || screenHeight <= 0 || !tip->GetNode()) return;
    const float stem = glm::distance(Vector2(camera->WorldToScreenPoint(box)),
                                     Vector2(camera->WorldToScreenPoint(portrait))) /
                       static_cast<float>(screenHeight);
    const float scale = std::clamp(stem / kFullPortraitStem, kLeastPortraitScale, 1.f);
    tip->GetNode()->SetLocalScale(Vector3(scale, scale, 1));
}

void PersonalZoneFurnitureGiftView::ClosePortrait() {
    const auto open = std::exchange(tip, nullptr);
    if (!open) return;
    if (const auto tips = cso->GetContext<UITips2dContext>(); tips && tips->Tips2d()) {
        tips->Tips2d()->Close(open);
    }
}

}  // namespace diorama
