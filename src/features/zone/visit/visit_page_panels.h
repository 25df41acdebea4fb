#pragma once

#include <functional>
#include <string>

#include "features/zone/forward.h"
#include "widgets/bindings/zone_bindings.h"
#include "widgets/panels/app_panel.h"

// The panels over a full-screen zone: the visit page, and the return button of a moderator's
// review. Templates in content/panels/.

namespace diorama {

/// The visit page's buttons. The owner sees decorate and the expandable menu, a guest the bottom
/// row and the guest's share button.
class PersonalZonePreviewStatePanelView final
    : public AppPanelViewRef<PersonalZonePreviewStatePanelRef, PersonalZonePreviewStatePanel> {
public:
    static constexpr char kEditTipTween[] = "ShowEditTip";
    static constexpr char kNoteTipTween[] = "noteTip";

    /// The moment photo beside the online list, and the button that folds it, together.
    void SetCaptureBtnVisible(bool visible);
    void SetEffectGiftBtnVisible(bool visible);
    void SetEffectGiftText(int num);
    /// Shown, the tip bobs up and down; hidden, it stops where it is.
    void ShowEditTip(bool visible);
    void ShowVisitorRedDot(bool hasRedDot);
    void ShowNoteRedDot(bool hasRedDot);
    void SetSpaceName(const std::string& name);
    void SetSpaceNameColor(const Color& color);
    bool IsGuest() const;

    /// Both share buttons are off until the share answers.
    void onShareBtnClick();
    void OnHideOnlineList();

private:
    void OnStart() override;
    void SetShareInteractable(bool interactable);
    void onNoteBtnClick();
    void onExpandBtnClick();
    void onUnExpandBtnClick();
    void onShowVisitorListClick();
    void onNoteLockBtnClick() {}
    void onIntimacyClick() {}
};

/// The visit page over the zone's preview state. Argument 0 is the zone.
class PersonalZonePreviewStatePanel final : public AppPanel<PersonalZonePreviewStatePanelView> {
public:
    bool IsGuest = true;
    /// True while a note page covers the zone and the view is hidden.
    bool IsNoteListVisible = false;

    Ref<CObject> Zone() const { return zoneCso_.Lock(); }

    void OnClickReturn();
    void OnClickDecoration();
    void OnClickGift();
    void OnClickNote();
    void OnClickCapture();
    void OnClickIm();
    void OnClickShowNoteList();
    void OnClickShowVisitorList();
    void OnClickShare(std::function<void(bool)> callBack);
    void OnClickShowEffectGiftTimeline();
    void OnClickHideOnlineList();

    /// Fewer than one hides the effect-gift button; more shows it with the count.
    void SetEffectGiftBtn(int num);
    /// Hidden while a note page covers the zone; shown again, the owner's online list returns.
    void SetPanelVisible(bool visible);

private:
    void OnOpen(const Args& args) override;
    void OnClose() override;
    void OnViewStart() override;
    bool OnEscape() override;

    void OnShowOnlineList(int evt, const Args& args);
    void OnHideOnlineList(int evt, const Args& args);
    void OnChangeUser(int evt, const Args& args);
    void OnShowEditTip(int evt, const Args& args);
    void ListenZone(bool listen);
    /// The zone's visit page, while the zone lives.
    Ref<PersonalZonePreviewUIAbility> Page() const;
    /// Whether the zone holds avatars besides one.
    bool HasVisitors() const;

    Weak<CObject> zoneCso_;
};

class PersonalZoneReviewModelStatePanelView final
    : public AppPanelViewRef<PersonalZoneReviewModelStatePanelRef,
                             PersonalZoneReviewModelStatePanel> {
    void OnStart() override;
};

/// Over a moderator's read-only review: one way back, which leaves the zone's page.
class PersonalZoneReviewModelStatePanel final
    : public AppPanel<PersonalZoneReviewModelStatePanelView> {
public:
    void OnClickReturn();

private:
    bool OnEscape() override;
};

}  // namespace diorama
