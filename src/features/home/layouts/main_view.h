#pragma once

#include <optional>

#include "base/math.h"
#include "base/task.h"
#include "entity/ability.h"
#include "features/home/forward.h"
#include "features/home/records.h"

namespace diorama {

/// Follows the stage's layout (HomeMatchStateComponent): once the stage has loaded it shows it, and
/// hands each new layout to the view of that layout, with a move or at once as the state asked.
class HomeMatchMainView final : public CSOViewComponent {
public:
    MatchState CurMatchState() const { return curMatchState_; }
    MatchState PrevMatchState() const { return prevMatchState_; }

    /// Waits for the stage, then switches to that layout unless it is the current one.
    Task<> ToState(MatchState toState, bool animate);

    static void SetLocalPosY(const Ref<engine::Node>& object, float y);
    static void SetLocalPosXYZ(const Ref<engine::Node>& object, const Vector3& position);

private:
    void OnStart() override;
    void OnRemove() override;
    void OnChangeState(const Ref<CSODirtyComponent<>>& component);

    MatchState curMatchState_ = MatchState::None;
    MatchState prevMatchState_ = MatchState::None;
    Weak<HomeMatchStateViewBase> curMatchStateView_;
    std::optional<CancellationSource> cancelTokenSource_;
};

}  // namespace diorama
