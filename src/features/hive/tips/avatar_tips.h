#pragma once

#include <cstdint>
#include <string>

#include "entity/dirty_component.h"
#include "space/tips/ui_tips_view.h"
#include "widgets/bindings/hive_bindings.h"

namespace engine {
class CanvasGroup;
}

namespace diorama {

struct asset_user_info;

/// A trial lasts a day from the join time.
inline constexpr std::int64_t kHiveTrialMilliseconds = 86'400'000;

/// The time left until `timeOut` (Unix ms), read in the device's zone against the server's clock:
/// the hours and the minutes components, two digits each. A trial that has ended reads "00:00",
/// never a negative time. Appends to `out`, which keeps its capacity.
void FormatFarTime(std::int64_t timeOut, std::string& out);

/// Under an avatar: its name and gender. Opened with [user record, isHost].
class HiveAvatarNameTip final : public UITipsView<HiveAvatarNameTipRef> {
public:
    void OnOpen(const Args& args) override;

private:
    Ref<asset_user_info> userInfo_;
    bool isHost_ = false;
};

/// Over a member on trial while the camera shows every room: the time left. Opened with
/// [user id, join time]; a tap by the member on trial urges them to mingle.
class HiveAvatarWaitingTip final : public UITipsView<HiveAvatarWaitingTipRef> {
public:
    void OnOpen(const Args& args) override;
    void SetActive(bool active);
    void OnClick();

    bool IsActive() const { return isActive_; }

protected:
    void LateUpdate() override;
    void OnViewDestroy() override;

private:
    bool isActive_ = true;
    std::int64_t timeOut_ = 0;
    std::string sb_;
    std::string userId_;
    Ref<engine::Tween> tween_;
};

/// Over a member on trial while one room is framed or the camera flies: when the trial ends, and a
/// line on what a tap does. Opened with [join time, zone, avatar]; a tap by a full member asks the
/// host for the vote dialog.
class HiveAvatarWaitingTipNear final : public UITipsView<HiveAvatarWaitingTipNearRef> {
public:
    /// The line under the time: the vote for a full member, the urge to mingle over the user's
    /// own avatar, or none for anyone else, whose tap does nothing.
    enum class Hint { Unset, None, Vote, Mingle };

    void OnOpen(const Args& args) override;
    void SetActive(bool active);
    void OnClickAvatarWatingInfo();

    bool IsActive() const { return isActive_; }
    /// What the line says for the user now, whatever it shows yet.
    Hint HintFor() const;

protected:
    void LateUpdate() override;
    void OnViewDestroy() override;

private:
    /// Follows the membership, which live updates change while the tip is open.
    void ShowHint();

    Hint shownHint_ = Hint::Unset;
    bool isVoteRight_ = false;
    Weak<CObject> hiveCso_;
    Weak<CObject> avatarCso_;
    bool isActive_ = false;
    std::int64_t timeOut_ = 0;
    std::string sb_;
    Ref<engine::Tween> tween_;
};

/// On an avatar of a room: set true once its tips may appear; holds the tips it has open.
class HiveSpaceAvatarTipComp final : public CSODirtyComponent<bool> {
public:
    Ref<HiveAvatarNameTip> nameTip;
    Ref<HiveAvatarWaitingTipNear> nearTip;
    Ref<HiveAvatarWaitingTip> farTip;
};

}  // namespace diorama
