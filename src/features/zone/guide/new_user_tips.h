#pragma once

#include "entity/forward.h"
#include "space/tips/ui_tips_view.h"
#include "widgets/bindings/zone_bindings.h"

// The new-user guide's speech bubbles on the zone's 2D tips: one over the owner's avatar and one
// over the room's photo wall. A tap on a bubble does what a tap on its target does.

namespace diorama {

/// What both bubbles share: the zone they were opened for ([0] of the open arguments), the bubble
/// that waves, and its way back to rest.
template <class T>
class PersonalZoneNewUserTipBase : public UITipsView<T> {
public:
    Weak<CObject> zoneCso;
    /// The rectangle of `Content`, which the guide's wave moves.
    Ref<engine::RectTransform> AnimationRootRectTransform;

    void OnOpen(const Args& args) override { zoneCso = args.GetOr<Ref<CObject>>(0); }

    /// Puts the bubble back to anchored y 0, keeping its x.
    void ResetPosition() {
        if (!AnimationRootRectTransform) return;
        const Vector2 at = AnimationRootRectTransform->AnchoredPosition();
        AnimationRootRectTransform->SetAnchoredPosition({at.x, 0});
    }

protected:
    virtual void OnClickContent() = 0;

private:
    void OnAwake() override {
        const auto& content = this->viewRef->Content;
        if (!content) return;
        AnimationRootRectTransform = content->template GetComponent<engine::RectTransform>();
        content->onClick += {this, &PersonalZoneNewUserTipBase::OnClickContent};
    }
    void OnViewDestroy() override {
        if (this->viewRef && this->viewRef->Content) {
            this->viewRef->Content->onClick -= {this, &PersonalZoneNewUserTipBase::OnClickContent};
        }
    }
};

/// Over the signed-in user's own avatar: "点点自己，换个姿势吧".
class PersonalZoneNewUserTip final : public PersonalZoneNewUserTipBase<PersonalZoneNewUserTipRef> {
    void OnClickContent() override;
};

/// Over the room's first photo wall: "点点照片墙，看看大家的照片".
class PersonalZoneContainerNewUserTip final
    : public PersonalZoneNewUserTipBase<PersonalZoneContainerNewUserTipRef> {
    void OnClickContent() override;
};

}  // namespace diorama
