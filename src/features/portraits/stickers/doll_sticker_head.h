#pragma once

#include "entity/ability.h"
#include "entity/builder.h"
#include "features/portraits/stickers/doll_sticker_states.h"
#include "features/portraits/stickers/doll_sticker_views.h"

// A renderer of one head picture of the avatar, framed on its right eye: it takes one sticker of a
// batch a call, in turn, and tells the host nothing. Nothing starts it yet.

namespace diorama {

/// Builds the head renderer.
class DollStickerHeadBuilder final : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

    /// Renders the batch's next sticker.
    static void OnRefresh(const Ref<CObject>& cso, const Ref<DollStickerRawDataModel>& batch);
    static void OnClearData(const Ref<CObject>& cso);
};

/// The batch, and the place in it.
class DollStickerHeadAbility final : public CSOAbilityComponent {
public:
    /// Takes the next sticker of the batch, the first after the last, and renders it; nothing for
    /// a batch without stickers.
    void InitData(const Ref<DollStickerRawDataModel>& batch);
    /// The next place in the list, round and round.
    void AuotAdd();
    int Index() const { return index_; }
    void ClearData() { data_ = nullptr; }

private:
    Ref<DollStickerRawDataModel> data_;
    int index_ = -1;
};

/// One sticker, held for nobody yet.
class DollStickerHeadDataComponent final : public CSODataComponent<> {
public:
    Ref<OneDollStickerModel> Data;
};

class DollStickeHeadSceneViewComponent;
class DollStickerHeadAvatarViewComponent;

class DollStickerHeadViewComponent final : public DollStickerViewComponent {
public:
    /// The avatar's right eye, once the avatar is made; none without one.
    Ref<engine::Node> HeadTr() const;

protected:
    void OnStart() override;

private:
    Ref<DollStickeHeadSceneViewComponent> headSceneView_;
    Ref<DollStickerHeadAvatarViewComponent> headAvatarView_;
};

class DollStickeHeadSceneViewComponent final : public DollStickerSceneViewComponent {};

class DollStickerHeadAvatarViewComponent final : public DollStickerAvatarViewComponent {
public:
    Weak<engine::Node> headTr;

protected:
    void LoadAvatarEnd() override;
};

/// The head's render: 1024 x 1024, camera size 0.49, turned on the eye, into "StickerHead.png".
class DollStickerHeadTimeLineViewComponent final : public DollStickerTimeLineViewComponent {
public:
    static constexpr int HeadImageSide = 1024;
    static constexpr float HeadCameraSize = 0.49f;
    static constexpr std::string_view HeadImageName = "StickerHead.png";

protected:
    void OnStart() override;
    void SnapEnd(const Ref<OneDollStickerModel>& data) override;
    Task<> OnStatusAssetLoaded(Ref<OneDollStickerModel> data) override;
    void DoSnap(const Ref<OneDollStickerModel>& data) override;
    void FindExcelSheet(int& imageW, int& imageH) override;
    void OnSnapshot(const Ref<OneDollStickerModel>& sticker) override;

private:
    Ref<DollStickerHeadViewComponent> headView_;
};

class DollStickerHeadInitState final : public DollStickerBaseState {
protected:
    void OnEnter(const Args& args) override;
};

class DollStickerHeadLoadSceneState final : public DollStickerBaseState {
protected:
    void OnEnter(const Args& args) override;
    void StateOnDirty(const Ref<CSODirtyComponent<>>& component) override;
};

class DollStickerHeadCreateAvatarState final : public DollStickerBaseState {
protected:
    void OnEnter(const Args& args) override;
    void StateOnDirty(const Ref<CSODirtyComponent<>>& component) override;
};

class DollStickerHeadSnapState final : public DollStickerBaseState {
protected:
    void OnEnter(const Args& args) override;
    void StateOnDirty(const Ref<CSODirtyComponent<>>& component) override;
};

class DollStickerHeadSnapEndState final : public DollStickerBaseState {
protected:
    void OnEnter(const Args& args) override;
};

}  // namespace diorama
