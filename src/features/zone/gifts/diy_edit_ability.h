#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/task.h"
#include "engine/packages/forward.h"
#include "engine/packages/scene_handle.h"
#include "engine/render/forward.h"
#include "entity/ability.h"
#include "features/zone/forward.h"
#include "services/forward.h"
#include "space/elements/furniture_diy_content.h"
#include "space/elements/gift_records.h"

namespace diorama {

class PersonalZoneDiyEditPanel;
class PersonalZoneDiyPropHandler;
class PersonalZoneGiftStatePanel;
struct GiftOfficialInfo;

/// The DIY gift editor of a zone: a visitor dresses the prop of a DIY gift card with a picture and
/// a greeting before giving it. It loads "DiyPropEditScene" over the zone, shows the prop there
/// with the editor's panel, and hides the gift shop and the DIY indicator while the zone's touch
/// input is off. The host draws the picture picker and the greeting input. Done takes a snapshot of
/// the dressed prop, uploads it (and a picture of the user's own), dresses the gift's preview in
/// the room alike, and keeps the result, which the gift shop sends with the gift.
///
/// The result and the uploads outlive the editor; each upload writes only into the record of the
/// edit that started it. Every step that waits stops once its edit has been left.
class PersonalZoneDiyEditAbility final : public CSOAbilityComponent {
public:
    static constexpr char PropEditSceneName[] = "DiyPropEditScene";
    static constexpr char kNeedPictureToast[] = "需要选择图片才能完成编辑";
    /// Followed by the card's asset id.
    static constexpr char kNoResourceToast[] = "无法加载资源:";
    /// The snapshot camera's height above the edit scene's ground, in world units.
    static constexpr float kSnapshotCameraY = 17.2f;
    /// The snapshot's half height over the largest side of the prop's first box collider.
    static constexpr float kSnapshotSizeOverCollider = 1.3f;

    /// From the start of an edit until it is left.
    bool IsEditing = false;

    /// Opens the editor on a DIY gift card. With both `diyParams` and `selectImageModel` (editing a
    /// dressed preview again) the picture and its placement come back and done is on from the
    /// start; otherwise the last result is forgotten.
    void StartEditProp(Ref<AssetUIItemInfo> itemInfo,
                       std::optional<SpaceFurnitureDiyContentModel> diyParams = std::nullopt,
                       std::optional<DiyImageSelectModel> selectImageModel = std::nullopt);
    /// The host's picker chose a picture: it goes onto the prop unturned, at scale 1. Nothing
    /// while no prop is shown.
    Task<> DidSelectImage(DiyImageSelectModel imageSelectModel);
    /// Waits until the prop is shown, then wires the touch area's gestures to it. Unbounded: the
    /// caller binds it to its own lifetime.
    Task<> UpdateDiyGesture(Ref<engine::Node> touchContainer);
    /// Back: leaves without a result.
    void CancelEditProp() { BackToSpace(false); }
    /// Done: asks for a picture when none is chosen; else the prop's snapshot, the uploads, the
    /// preview in the room, and back with the card chosen.
    Task<> PropEditDone();

    /// Calls `callback` with the result once every upload has ended: at once when none runs.
    void GetDiyPropResultParams(std::function<void(PropDiyResultModel)> callback);
    /// The last result, made empty when there is none.
    const PropDiyResultModel& GetDiyResult();
    void ClearDiyPropResult() { diyResult_ = nullptr; }

    const Ref<PersonalZoneDiyPropHandler>& PropHandler() const { return propHandler_; }
    const Ref<engine::Node>& TargetProp() const { return targetPropGo_; }
    const std::optional<DiyImageSelectModel>& CurrentImageModel() const {
        return currentImageModel_;
    }
    bool IsProcessDoneAction() const { return isProcessDoneAction_; }
    std::size_t PendingUploads() const;

private:
    /// The result of one edit, which its uploads fill in as they end.
    struct Result final : Object {
        PropDiyResultModel model;
    };

    void OnRemove() override;

    Task<> StartEdit(Ref<AssetUIItemInfo> itemInfo,
                     std::optional<SpaceFurnitureDiyContentModel> diyParams,
                     std::optional<DiyImageSelectModel> selectImageModel, int edit);
    Task<> LoadProp(std::string assetId, std::optional<SpaceFurnitureDiyContentModel> diyParams,
                    std::optional<DiyImageSelectModel> selectImageModel, int edit);
    Ref<PersonalZoneDiyPropHandler> SetupProp(const Ref<engine::Node>& go) const;
    void SendPicker(const std::optional<DiyImageSelectModel>& selectImageModel) const;
    Task<> UpdatePropImage(DiyImageSelectModel imageModel,
                           std::optional<SpaceFurnitureDiyContentModel> diyParams, int edit);
    Task<Ref<engine::AssetHandle>> LoadPicture(DiyImageSelectModel imageModel) const;
    Task<std::optional<std::string>> GetGiveWords() const;
    Task<std::optional<std::string>> SnapshotProp();
    Task<> Upload(Ref<Result> result, std::string localPath, bool original);
    Task<> HandOverWhenUploaded(std::function<void(PropDiyResultModel)> callback);
    /// False when the room's preview could not be made; the toast has told the user.
    bool ContentOnPreview();
    void BackToSpace(bool selectedTargetProp);
    void SetDoneButtonEnable(bool enable) const;

    /// The current card's official picture of that id, or null.
    const GiftOfficialInfo* OfficialEntry(int confId) const;
    const std::vector<GiftOfficialInfo>* OfficialList() const;
    /// A picture is chosen that done can use: one's own, or an official one of the card.
    bool HasUsablePicture() const;
    bool Left(int edit) const { return edit != editSerial_ || !IsEditing || IsCanceled(); }

    Ref<engine::Camera> diyEditCamera_;
    Ref<engine::Node> tranPropPoint_;
    Ref<engine::Node> targetPropGo_;
    Ref<ResLoadResult> propResult_;
    Ref<PersonalZoneGiftStatePanel> giftStatePanel_;
    Ref<PersonalZoneIndicatePanel> indicatePanel_;
    Ref<PersonalZoneDiyEditPanel> diyEditPanel_;
    Ref<AssetUIItemInfo> currentItemInfo_;
    std::optional<DiyImageSelectModel> currentImageModel_;
    Ref<PersonalZoneDiyPropHandler> propHandler_;
    std::vector<Task<>> uploadQueue_;
    Ref<Result> diyResult_;
    bool isProcessDoneAction_ = false;

    Ref<engine::SceneHandle> sceneHandle_;
    Weak<engine::Scene> previousActiveScene_;
    /// Counts the edits begun and left, so that a step of one never lands in another.
    int editSerial_ = 0;
};

}  // namespace diorama
