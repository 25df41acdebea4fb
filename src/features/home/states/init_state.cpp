/*
 * Holds the home object back until its stage has loaded, then hands over to the folded or the
 * default state. The wait is a coroutine with a weak hold on the object, so it does not keep a
 * closed page alive.
 */
#include "features/home/states/init_state.h"

#include "engine/scene/waits.h"
#include "features/home/components.h"
#include "features/home/home_module.h"
#include "features/home/states/default_state.h"
#include "features/home/states/fold_state.h"

namespace diorama {

REGISTER_TYPE(HomeInitState);

void HomeInitState::OnEnter(const Args&) {
    LoadMatchView(cso);
}

Task<> HomeInitState::LoadMatchView(Weak<CObject> home) {
    // The wait also ends when the object or its component is gone; otherwise it would poll
    // forever.
    co_await engine::WaitUntil([home] {
        const auto object = home.Lock();
        if (!object || object->Destroying()) return true;
        const auto loaded = object->GetComp<HomeMatchViewLoadedComponent>();
        return !loaded || loaded->Value();
    });
    // The wait gives no reason for ending, so the same conditions are tested again.
    const auto object = home.Lock();
    if (!object || object->Destroying() || !object->GetComp<HomeMatchViewLoadedComponent>()) {
        co_return;
    }
    const auto holder = object->GetComp<HomeModuleEntryComponent>();
    const auto entry = holder ? holder->Value() : nullptr;
    if (entry && entry->LastState == &TypeOf<HomeFoldState>()) {
        // Cleared on use, so one remembered fold is restored only once.
        entry->LastState = nullptr;
        object->EnterState<HomeFoldState>({true});
    } else {
        // Any other state, the match's too, comes back as the default one.
        object->EnterState<HomeDefaultState>({true});
    }
    // Raised last, when the new state has already been entered.
    object->GetComp<HomeModuleLoadFinishComponent>()->SetValue(true);
}

}  // namespace diorama
