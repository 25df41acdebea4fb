#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/connection.h"
#include "entity/ability.h"
#include "features/chat/records.h"

namespace diorama {

class ChatIMAvatarViewComponent;
class ChatImAvatarAniDataComponent;
struct SpaceFurnitureModel;

/// The director of the chat scene: it walks both avatars in when the chat starts, turns changes of
/// their action components into animations, builds and removes the shared two-seat prop, tells a
/// live action from a replayed older one and restores the live state when a replay ends, and keeps
/// the camera and the background centred on the pair.
class ChatIMViewComponent final : public CSOViewComponent {
public:
    static constexpr char kDoubleFurnitureName[] = "DoubleFurniture";
    static constexpr int kMySeat = 1;
    static constexpr int kFriendSeat = 0;

    /// The shared prop while it is up.
    const Ref<CObject>& DoubleFurniture() const { return chatImDoubleFurnitureCObject_; }

private:
    void OnActive(bool active) override;
    void OnDestroyView() override;

    // The walk-in and the centring.
    void OnEnterAniState();
    void OnEnterAniStateEnd();
    void OnCameraCenterDirty();

    // The actions.
    bool Chatting() const;
    void PlayEmontion(const Ref<CObject>& avatar);
    void PlayPassive(const Ref<CObject>& avatar);
    void PlayPose(const Ref<CObject>& avatar);
    void PlayTogether();
    void OnDirtyReplay(const Ref<CObject>& object, const Ref<CSODirtyComponent<>>& component);

    void AvatarAniConditionToGo(ChatImAvatarAniDataComponent& component,
                                const Ref<CObject>& avatar);
    void OnPlayResume(ChatImAvatarAniDataComponent& component, Ref<CObject> avatar);
    void OnPlayNotResume(ChatImAvatarAniDataComponent& component, const Ref<CObject>& avatar);

    /// Plays the component's animation; `once` for an emotion or a passive animation, else it
    /// loops.
    static void SetMotionAssetId(const Ref<CObject>& avatar,
                                 const ChatImAvatarAniDataComponent& component, bool once);
    static void SetChildCSOAniState(const Ref<CObject>& object,
                                    const ChatImAvatarAniDataComponent& component);
    static void SetChildCSOItemState(const Ref<CObject>& object,
                                     const ChatImAvatarAniDataComponent& component);
    void SavePose(const ChatImAvatarAniDataComponent& component);
    /// Its live pose again.
    static void PlayLivePose(const Ref<CObject>& avatar);

    void CreateTogetherFurniture(const ChatImAvatarAniDataComponent& component);
    /// Takes the rules' motions and seats for the avatar once it starts the asset; true when it
    /// still sits on the shared prop.
    bool UpdateConflic(const std::string& assetId, const Ref<CObject>& avatar);
    void TryRemoveTogether(const Ref<CObject>& avatar, const std::optional<std::string>& assetId);
    void RemoveDouble();

    static void StopReplayAll(const Ref<CObject>& avatar);
    static void StopReplayPosAndEmotion(const Ref<CObject>& avatar);
    void StopTogether();
    static void RemoveAvatarMotionReplayPoseAndEmotion(const Ref<CObject>& avatar);

    Ref<ChatIMAvatarViewComponent> ViewOf(const Ref<CObject>& avatar) const;
    void TakeAvatars();
    Ref<CObject> Other(const Ref<CObject>& avatar) const;

    Ref<SpaceFurnitureModel> spaceFurnitureModel_;
    Ref<CObject> chatImDoubleFurnitureCObject_;
    Ref<CObject> avatarMe_;
    Ref<CObject> avatarFriend_;
    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
