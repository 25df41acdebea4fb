#pragma once

#include <string>
#include <vector>

#include "avatar/animation/animation_player.h"
#include "base/connection.h"
#include "base/ordered_map.h"
#include "catalog/forward.h"
#include "engine/render/forward.h"
#include "entity/ability.h"
#include "services/users/content_info.h"

namespace diorama {

class FeedContentInfoComponent;
class SceneObjectComponent;
struct ZoneOnVisibleMsgComponent;

/// What shows a container's contents on its model.
class IContainerSubviewComponent {
public:
    virtual ~IContainerSubviewComponent() = default;

    virtual void Init(const Ref<engine::Node>& root) = 0;
    virtual void SetData(const ContentList& info) = 0;
    virtual void OnDataAdded(int changedCount) = 0;
    virtual void OnDataDeleted() = 0;
    virtual void OnSwitchContentAniFinish(int unitIndex) = 0;
    virtual void OnUpdate() = 0;
    virtual void ZoneOnVisible(const Ref<ZoneOnVisibleMsgComponent>& comp) = 0;
};

/// Plays a prop's catalogue animations on its model, and calls back as each completes. Init must
/// come before any play.
class PropAnimationPlayerView : public CSOViewComponent {
public:
    using Animation = ::Asset::Animation;

    void Init(const std::string& strUid, const Ref<engine::Node>& pObj);
    bool IsInited() const { return isInited_; }

    /// Replaces the completion of an earlier play of the same animation.
    void PlayAnimation(const Animation& animation, Action<> complete = {});
    void StopAnimation(const Animation& animation);
    void StopAllAnimation();
    void PauseAllAnimation();
    void ResumeAllAnimation();

protected:
    void OnRemove() override;

private:
    void OnComplete(const Animation& animation, const Ref<engine::Node>& instance);
    IAnimationPlayer& Player() const;

    Ref<IAnimationPlayer> propAnimPlayer_;
    OrderedMap<std::string, Action<>> finishActions_;  // By animation id.
    Ref<engine::Node> playerRoot_;
    bool isInited_ = false;
};

/// The container's own kinds of animation, looked up in its prop row. A missing one plays nothing.
class ContainerAnimationPlayerView : public PropAnimationPlayerView {
public:
    using UnitCallback = Action<int>;

    const ::Asset::Prop* GetConf() const;

    void ContainerPlayDefaultAnimation();
    /// The looping prompt, or the one-shot one. With no prompt listed, `finishCallBack` runs at
    /// once.
    void ContainerPlayNewMessageAnimation(Action<> finishCallBack, bool loop);
    void ContainerPlayFirstContentAnimation(const std::string& animationId, int unitIndex,
                                            UnitCallback finishCallBack = {});
    /// Whether the prop has that animation.
    bool ContainerPlaySwitchContentAnimation(const std::string& animationId, int unitIndex,
                                             UnitCallback finishCallBack = {});
    void ContainerStopDefaultAnimation();
    void ContainerStopAnimation(const std::string& animationId);

private:
    /// The first of the prop's animations of that id; null if there is none.
    const Animation* Find(const std::string& animationId) const;
    bool PlayById(const std::string& animationId, Action<> complete);
};

/// Binds a container's content list to its sub-view and its animations, once its model is there.
class ContainerView : public CSOViewComponent {
public:
    /// The photo wall's picture view, a view of the same entity; null for other kinds.
    IContainerSubviewComponent* Subview() const { return subview_; }
    template <std::derived_from<IContainerSubviewComponent> T>
    void SetSubview(const Ref<T>& view) {
        subviewHolder_ = view;
        subview_ = view.get();
    }

    const Ref<engine::Node>& root() const;
    bool IsInit() const { return isInit_; }
    const Ref<FeedContentInfoComponent>& GetFeedContentInfoComponent() const { return contents_; }

    void SetData();

    /// Only for a unit that has a content. Whether an animation plays.
    bool PlaySwitchContentAnimation(const std::string& animationId, int unitIndex);
    void OnSwitchContentAniFinish(int unitIndex);
    void PlayDefaultAnimation(bool isForcePlay);
    void PlayFirstContentAnimation(const std::string& animationId, int unitIndex, bool isForcePlay);
    void StopDefaultAnimation();
    void StopFristAnimation(const std::string& animationId);

    /// Loads a web picture into that slot of the material (or the renderer's own); `callback` only
    /// follows a load that succeeded while the view is still there.
    Task<> SetImage(std::string imageUrl, Ref<engine::MeshRenderer> meshRenderer,
                    std::string mapName, Action<> callback, Ref<engine::Material> usedMaterial,
                    int imageSizeType);
    /// As a marquee when the text has a scroll control.
    static void SetShaderText(const Ref<engine::Node>& tmp, const std::string& content,
                              bool isVertical);
    void UpdateInfo() {}

protected:
    void OnStart() override;
    void OnRemove() override;
    void OnActive(bool active) override;
    void OnUpdate() override;

private:
    void AddData(int changedCount);
    void OnFirstContentAniFinish(int /*unitIndex*/) {}
    int ContentCount() const;

    ContentList containerInfos_;
    bool isInit_ = false;
    Ref<FeedContentInfoComponent> contents_;
    Ref<SceneObjectComponent> model_;
    Ref<ContainerAnimationPlayerView> animationPlayer_;
    std::vector<Connection> subscriptions_;
    Ref<Object> subviewHolder_;
    IContainerSubviewComponent* subview_ = nullptr;
};

}  // namespace diorama
