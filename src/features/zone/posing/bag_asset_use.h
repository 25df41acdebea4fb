#pragma once

#include <functional>
#include <string>
#include <vector>

#include "entity/forward.h"
#include "features/zone/forward.h"
#include "features/zone/sync/room_sync_records.h"
#include "space/grid/int_bounds.h"
#include "space/interaction/avatar_helper.h"

// Putting an asset from the user's bag onto the own avatar: a status, emotion, posture or dance as
// a motion, or a prop to sit on or to hold. The status picker asks the room's sync ability, which
// runs one of these commands and posts the ops that it names.

namespace diorama {

enum class motionType { Publish, Rotate, NextAnim };

/// The status picker's request. Only `Publish` is carried out.
struct PrepareMotion {
    motionType type = motionType::Publish;
    std::string assetId;
    Ref<CObject> avatarCSO;  ///< Not read.
    std::function<void(bool, const std::string&)> callBack;
    int index = 0;  ///< The animation variant.
};

struct UseAssetParam {
    std::string uid;  ///< The avatar's space-scoped id.
    Ref<CObject> space;
    std::string assetId;
    std::string objectId;
    int index = 0;
};

/// How the asset changes the avatar's posture and the room it takes.
enum class AvatarChange { NoTouchAndSize, NoTouch, SitToStand, StandToSit };

/// One use of a bag asset by one avatar of a room. `Excute` works out the avatar's state once the
/// asset is applied, finds room for it, removes the bag furniture that the asset displaces and
/// applies the asset; `GetSyncMsg` then names the ops that describe the result.
class CSOSpaceUseAssetBaseCommand {
public:
    explicit CSOSpaceUseAssetBaseCommand(UseAssetParam param);
    virtual ~CSOSpaceUseAssetBaseCommand() = default;
    CSOSpaceUseAssetBaseCommand(const CSOSpaceUseAssetBaseCommand&) = delete;
    CSOSpaceUseAssetBaseCommand& operator=(const CSOSpaceUseAssetBaseCommand&) = delete;

    /// Whether the asset was applied. No room for the avatar toasts and gives false.
    bool Excute();

    virtual std::vector<RoomDynamicInfoSendData> GetSyncMsg(
        const PersonalZoneSpaceSyncAbilityComponent& sync) = 0;

    AvatarChange Change() const { return m_avatarChange; }
    const Ref<CObject>& Avatar() const { return m_avatar; }

    static constexpr char kNoRoomToast[] = "空间不足，需要房主扩建";

protected:
    /// False if it could not be applied; an exception counts as that.
    virtual bool OnExcute() = 0;
    virtual void OnFindPosFail() {}
    virtual void ReadyToPlace();
    virtual bool ClearAndFindPos();
    virtual void InitData();

    UseAssetParam m_param;
    int m_index = 0;
    AvatarChange m_avatarChange = AvatarChange::NoTouchAndSize;
    Vector3Int m_targetSize{0};
    IntBounds m_targetBounds;
    Ref<CObject> space;
    std::vector<Ref<CObject>> m_needRemoveFurnitures;
    /// Handed to the sync builders as the displaced furniture; nothing fills it, so the ops of a
    /// bag asset announce no removals.
    std::vector<Ref<CObject>> m_needRemoveFurnituresData;
    /// The avatar's state once the asset is applied, worked out on a copy.
    AvatarHelper::ConflicResult m_targetAvatarModel;
    Ref<CObject> m_avatar;
};

/// A status, emotion, posture or rhythm dance.
class CSOSpaceUseBagMotionCommand final : public CSOSpaceUseAssetBaseCommand {
public:
    using CSOSpaceUseAssetBaseCommand::CSOSpaceUseAssetBaseCommand;

    /// Op 4 with the avatar's export.
    std::vector<RoomDynamicInfoSendData> GetSyncMsg(
        const PersonalZoneSpaceSyncAbilityComponent& sync) override;

private:
    bool OnExcute() override;
    void OnFindPosFail() override;
};

/// A prop from the bag: a seat that the avatar sits on where it found room, or a thing it holds.
class SpaceUseBagPropCommand final : public CSOSpaceUseAssetBaseCommand {
public:
    using CSOSpaceUseAssetBaseCommand::CSOSpaceUseAssetBaseCommand;

    /// Ops 9 and 4; none when the avatar had this prop already.
    std::vector<RoomDynamicInfoSendData> GetSyncMsg(
        const PersonalZoneSpaceSyncAbilityComponent& sync) override;

    const Ref<CObject>& BagFurniture() const { return m_BagFurniture_; }

private:
    /// The avatar that has this prop from the bag already keeps it as it is: the conflict rules
    /// would have it give the prop up for itself.
    void InitData() override;
    bool OnExcute() override;
    void OnFindPosFail() override;
    void PlaceBagFurniture();

    Ref<CObject> m_BagFurniture_;
    bool m_bagSameAsset_ = false;
};

}  // namespace diorama
