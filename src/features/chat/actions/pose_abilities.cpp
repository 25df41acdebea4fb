/*
 * Keeps the poses of a pair of users in the device preferences, and carries out the host's
 * requests to undo or repeat an older message. A pair has one key for the together pose and one
 * for each side; saving a together pose deletes the side keys, and saving single poses deletes the
 * together key, so the two forms do not compete when SetDefaultAnimation restores them. The undo
 * path edits the avatar's live data and may save again. The repeat path hands the message to
 * ChatIMNetIMMsgAbility, marked as a replay.
 */
#include "features/chat/actions/pose_abilities.h"

#include "engine/platform/preferences.h"
#include "entity/entity.h"
#include "features/chat/actions/chat_ability.h"
#include "features/chat/actions/im_ability.h"
#include "features/chat/avatars/avatar_ability.h"
#include "features/chat/avatars/avatar_components.h"
#include "features/chat/avatars/avatar_view.h"
#include "features/chat/components.h"
#include "features/chat/states/chat_states.h"
#include "services/data/data_center.h"
#include "space/interaction/avatar_components.h"

namespace diorama {
namespace {

engine::Preferences& Prefs() {
    return engine::Preferences::Get();
}

std::string TextAt(const Json& message, std::string_view key) {
    const Json& value = Member(message, key);
    return value.is_string() ? value.get<std::string>() : TextOf(value);
}

/// The live event of an avatar's pose, if it is one the user chose.
Ref<ChatEventInfo> ChosenPose(const Ref<CObject>& avatar) {
    // A default animation, such as the poke event that Msg2Info builds, gives null and so is not
    // stored as a pose.
    const auto pose = avatar ? avatar->GetComp<ChatIMAvatarPosDataComponent>() : nullptr;
    const auto& event = pose ? pose->CurrentData() : nullptr;
    return event && !event->defaultAnimation ? event : nullptr;
}

}  // namespace

std::string ChatIMSavePoseAbility::KeyOf(Side side) const {
    const auto start = cso->GetComp<ChatIMStartInfoDataComponent>();
    if (!start || !start->Value()) return {};
    // With user u1 and friend u2 the keys are u1:u2, u1:u2_My and u1:u2_Friend. Poses already on a
    // device are found only while this form stays the same.
    std::string key = DataCenter::Instance()->MyUserId + ":" + start->FriendId();
    if (side == Side::My) key += "_My";
    if (side == Side::Friend) key += "_Friend";
    return key;
}

Ref<ChatEventInfo> ChatIMSavePoseAbility::ReadPose(Side side) const {
    const std::string key = KeyOf(side);
    if (key.empty()) return nullptr;
    const std::string text = Prefs().GetString(key);
    if (text.empty()) return nullptr;
    // Text that is no JSON object counts as no pose, without a warning; an object that does not
    // fit the record is caught below and logged.
    const auto json = TryParseJson(text);
    if (!json || !json->is_object()) return nullptr;
    try {
        return FromJson<Ref<ChatEventInfo>>(*json);
    } catch (const std::exception& error) {
        Log::Warning("A stored chat pose cannot be read: {}", error.what());
        return nullptr;
    }
}

void ChatIMSavePoseAbility::SavePoseData(bool isReplay) {
    if (cso->Destroying() || isReplay) return;
    // An empty key means there is no start record yet. Without this return, the writes below would
    // all go to the same empty key.
    const std::string pair = KeyOf(Side::Together);
    if (pair.empty()) return;
    const auto avatars = cso->GetAbility<ChatIMAvatarAbility>();
    const auto my = avatars ? ChosenPose(avatars->GetSelfAvatarCObject()) : nullptr;
    const auto pal = avatars ? ChosenPose(avatars->GetFriendAvatarCObject()) : nullptr;
    const auto& together = cso->GetComp<ChatIMAniTogetherDataComponent>()->Data();
    const auto up = cso->GetComp<ChatIMDoubleDataComponent>();
    engine::Preferences& prefs = Prefs();
    // Both the data and the prop's flag are needed: together data that remains after the prop is
    // down does not count, and the single poses are saved instead.
    if (together && up && up->Value) {
        prefs.DeleteKey(KeyOf(Side::My));
        prefs.DeleteKey(KeyOf(Side::Friend));
        prefs.SetString(pair, ToJsonText(*together));
        return;
    }
    prefs.DeleteKey(pair);
    if (!my && !pal) {
        prefs.DeleteKey(KeyOf(Side::Friend));
        prefs.DeleteKey(KeyOf(Side::My));
        return;
    }
    // Only a side with a chosen pose is written. If the other side has none, its earlier key
    // stays; the side keys are deleted above only when neither has one.
    if (my) prefs.SetString(KeyOf(Side::My), ToJsonText(*my));
    if (pal) prefs.SetString(KeyOf(Side::Friend), ToJsonText(*pal));
}

void ChatIMSavePoseAbility::SetDefaultAnimation() {
    if (SetTogether()) return;
    SetMyServerPose();
    SetFriendServerPose();
}

bool ChatIMSavePoseAbility::SetTogether() {
    const std::string key = KeyOf(Side::Together);
    if (key.empty() || Prefs().GetString(key).empty()) return false;
    ProduceStored(Side::Together);  // One that does not read still holds the single poses back.
    return true;
}

void ChatIMSavePoseAbility::SetMyServerPose() {
    ProduceStored(Side::My);
}

void ChatIMSavePoseAbility::SetFriendServerPose() {
    ProduceStored(Side::Friend);
}

void ChatIMSavePoseAbility::ProduceStored(Side side) {
    const auto event = ReadPose(side);
    const auto chat = cso->GetAbility<ChatIMChatAbility>();
    if (event && chat) chat->Produce(event);
}

// Cancelling an older message

void ChatIMCancelOldMessageAbility::CancelOldPoseMessage(const Json& msg) {
    if (!cso->IsInState<ChatIMChatState>()) return;
    const Json message = TryContentOf(msg);
    const std::string sender = TextAt(message, "sendUserId");
    const std::string assetId = TextAt(message, "assetId");
    if (sender.empty()) return;
    const auto avatars = cso->GetAbility<ChatIMAvatarAbility>();
    if (!avatars) return;
    const auto avatar = DataCenter::Instance()->IsMe(sender) ? avatars->GetSelfAvatarCObject()
                                                             : avatars->GetFriendAvatarCObject();
    const auto replay = avatar ? avatar->GetComp<ChatIMAvatarReplayDataComponent>() : nullptr;
    if (!replay) return;
    // While the avatar is in a replay, the branches below change the data but leave out
    // ReForceDirtyData and RemoveMotionId, so that the running replay is not disturbed.
    const bool replaying = replay->Value();
    const auto pose = avatar->GetComp<ChatIMAvatarPosDataComponent>();
    const auto emotion = avatar->GetComp<ChatIMAvatarEmotionDataComponent>();
    const auto together = avatar->GetComp<ChatImAvatarTogetherDataComponet>();
    if (pose->GetRealDataAssetId() == assetId) {
        // The live event is shared with the pose memory: it is changed in place.
        pose->CurrentData()->assetInfo.assetId = kDefaultPoseAssetId;
        if (replaying) {
            if (const auto poses = cso->GetAbility<ChatIMSavePoseAbility>()) {
                // False even during a replay, because the cancellation itself is a real change.
                // With true, SavePoseData would return at once, and the cancelled pose would come
                // back the next time the poses are restored.
                poses->SavePoseData(false);
            }
            return;
        }
        pose->ReForceDirtyData();
    } else if (emotion->GetRealDataAssetId() == assetId) {
        emotion->ClearData();
        if (!replaying) avatar->GetComp<AvatarMotionComponent>()->RemoveMotionId(assetId);
    } else if (together->GetRealDataAssetId() == assetId) {
        if (const auto chat = cso->GetAbility<ChatIMChatAbility>()) {
            chat->SetActivePosOrTogether(ChatResType::Pose);
        }
        if (!replaying) pose->ReForceDirtyData();
    }
}

// Replaying an older message

void ChatIMPlayOnceResumeAbility::AvatarPlayOnceResume(const Json& content) {
    if (!cso->IsInState<ChatIMChatState>()) return;
    const Json action = TryContentOf(content);
    const std::string sender = TextAt(action, "sendUserId");
    if (sender.empty()) return;
    const std::string me = DataCenter::Instance()->MyUserId;
    const auto start = cso->GetComp<ChatIMStartInfoDataComponent>();
    const std::string pal = start ? start->FriendId() : std::string();
    const bool mine = DataCenter::Instance()->IsMe(sender);
    if (const auto im = cso->GetAbility<ChatIMNetIMMsgAbility>()) {
        // A sender who is not the user is taken for the friend, so both ids come from the chat and
        // not from the message. With user u1 and friend u2, a message from u2 is played with
        // sender u2 and target u1.
        im->ImPlayEvent(action, mine ? me : pal, mine ? pal : me, true);
    }
}

}  // namespace diorama
