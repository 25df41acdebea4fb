#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/packages/forward.h"
#include "features/zone/forward.h"
#include "space/snapshot/image_request.h"
#include "widgets/bindings/zone_bindings.h"
#include "widgets/panels/app_panel.h"

// The moment photo's screen: a square viewfinder with a shutter, then the photo with the user's
// head, name and time, and save and share. Template in content/panels/.

namespace diorama {

/// The moment panel's widgets. It shows the photo's texture, which it destroys with itself.
class PersonalZoneSnapshotMomentPanelView final
    : public AppPanelViewRef<PersonalZoneSnapshotMomentPanelRef, PersonalZoneSnapshotMomentPanel> {
public:
    static constexpr char kShareText[] = "分享给ta";
    static constexpr int kNameWidth = 6;  ///< A Han character counts 2, any other 1.

    /// The viewfinder, without the photo.
    void OnInit();
    /// The viewfinder and the photo's mask are squares of their widths.
    void SetCenterSize();
    /// "分享给ta" whoever shares.
    void SetShareText(bool isMe);
    /// The viewfinder's anchored y, in canvas units, truncated.
    int GetOffSetY() const;
    /// Canvas units to pixels.
    float CanvasScale() const;
    void ShowDetail(const SnapshotResultBean& snapshotResult, std::int64_t timeStamp);

    /// The name cut to a width of six, with "..." when it was wider.
    static std::string GetUserName(std::string_view userName);

protected:
    void LateUpdate() override;

private:
    void OnAwake() override;
    void OnViewDestroy() override;
    void ShowHead();
    /// The hint over the shutter keeps off the gift boxes and the faces on them, and off the
    /// avatars' heads: where one shows there, it stands under the viewfinder instead, else over
    /// it, and where neither is clear, it yields.
    void KeepHintOffTheGifts();
    /// The shutter keeps off the gift boxes and their faces too: where one shows behind it, it
    /// moves along the foot of the screen to the nearest clear place inside the safe area, and
    /// stays where it stood when there is none.
    void KeepShutterOffTheGifts();
    /// A widget that keeps off what the camera shows, put back where it first stood, with the
    /// zone and the camera it is seen through.
    struct Placing {
        Ref<engine::RectTransform> rect;
        Ref<CObject> zone;
        Ref<engine::Camera> camera;
    };
    /// Null while the widget does not show or no camera sees the zone; `home` is where it first
    /// stood, kept on the first call.
    std::optional<Placing> BackHome(const Ref<engine::Node>& widget,
                                    std::optional<Vector2>& home) const;
    Task<> SetImage(std::string iconPath);

    SnapshotResultBean snapshotResult_;
    Ref<engine::AssetHandle> headHandle_;
    std::optional<Vector2> hintHome_;
    std::optional<Vector2> shutterHome_;
};

/// The moment photo's panel, opened by the zone's moment ability with [zone].
class PersonalZoneSnapshotMomentPanel final : public AppPanel<PersonalZoneSnapshotMomentPanelView> {
public:
    /// From a press of the shutter until the photo shows, the render fails or the panel closes.
    bool IsTakingPhoto() const { return isTakingPhoto_; }
    Ref<CObject> Zone() const { return zoneCsoProxy_.Lock(); }

    void OnBtnTakePhoto();
    void OnBtnSave();
    void OnBtnShare();
    void OnClickReturn();

    /// How far above the screen's centred square the photo is cut, in pixels; 0 without a view.
    int GetOffsetY() const;
    void ShowDetail(const SnapshotResultBean& snapshotResult, std::int64_t timeStamp);
    /// The render gave nothing: the viewfinder stays and takes another press.
    void PhotoFailed() { isTakingPhoto_ = false; }
    /// The signed-in user owns the zone.
    bool IsMe() const;

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;
    void OnClose() override;
    bool OnEscape() override;

    Ref<PersonalZoneSnapshotMomentUIAbility> Moment() const;

    bool isTakingPhoto_ = false;
    Weak<CObject> zoneCsoProxy_;
};

}  // namespace diorama
