/*
 * Assembles the home object: data first, then abilities, then views, then states. The build
 * arguments are stored in components here, so later code reads them from the object and not from
 * the argument list. Two of the flags set here pace the start: HomeInitState waits for one and
 * raises the other when it is done.
 */
#include "features/home/states/builder.h"

#include "engine/platform/clock.h"
#include "features/home/components.h"
#include "features/home/home_module.h"
#include "features/home/layouts/fold_view.h"
#include "features/home/layouts/home_view.h"
#include "features/home/layouts/main_view.h"
#include "features/home/layouts/unfold_view.h"
#include "features/home/match/match_ability.h"
#include "features/home/messages/native_ui_msg_ability.h"
#include "features/home/stage/load_view.h"
#include "features/home/states/default_state.h"
#include "features/home/states/fold_state.h"
#include "features/home/states/init_state.h"
#include "features/home/states/match_state.h"

namespace diorama {
namespace {

template <class T>
Ref<T> RefArg(const Args& args, int index) {
    // An index past the end gives null, as does an argument of another type, so a list of one
    // argument leaves the entry null.
    return index < std::ssize(args) ? args[index].TryGet<Ref<T>>().value_or(nullptr) : nullptr;
}

}  // namespace

// Components come first, so whatever the later steps add can already look them up on the object.
void HomeBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    BuildComponent(cso, args);
    BuildAbility(cso);
    BuildView(cso);
    BuildState(cso);
}

void HomeBuilder::BuildComponent(const Ref<CObject>& cso, const Args& args) {
    cso->AddComp<HomeModuleParamsComponent>()->Params = RefArg<HomeModuleParams>(args, 0);
    // Stays false until HomeInitState has entered the first real state.
    cso->AddComp<HomeModuleLoadFinishComponent>()->SetValue(false);
    cso->AddComp<HomeMatchNaViewHeight>()->SetValue(HomeMatchNaViewHeight::kDefault);
    cso->AddComp<HomeMatchStateComponent>()->SetValue(MatchState::None);
    // HomeInitState polls this flag and does not go on while it is false.
    cso->AddComp<HomeMatchViewLoadedComponent>()->SetValue(false);
    // The entry carries LastState, from which HomeInitState picks the folded or the default state.
    // It may be null.
    cso->AddComp<HomeModuleEntryComponent>()->SetValue(RefArg<HomeModuleEntry>(args, 1));
    cso->AddComp<HomeTimeZoneComponent>()->SetValue(
        HomeMatchAbility::CalcTimeZoneType(engine::Time::LocalNow()));
}

void HomeBuilder::BuildAbility(const Ref<CObject>& cso) {
    cso->AddAbility<HomeMatchAbility>();
    cso->AddAbility<HomeNativeUIMsgAbility>();
    cso->AddAbility<HomeMatchStateFoldAbilty>();
    cso->AddAbility<HomeMatchStateHomeAbilty>();
    cso->AddAbility<HomeMatchStateUnFoldAbilty>();
}

void HomeBuilder::BuildView(const Ref<CObject>& cso) {
    cso->AddView<HomeMatchMainView>();
    cso->AddView<HomeMatchLoadView>();
    cso->AddView<HomeMatchStateHomeView>();
    cso->AddView<HomeMatchStateFoldView>();
    cso->AddView<HomeMatchStateUnfoldView>();
}

// States are entered by type, for instance HomeFoldState from HomeInitState or
// HomeMatchFailedState from HomeMatchState, so every target of such a switch is added here.
void HomeBuilder::BuildState(const Ref<CObject>& cso) {
    cso->AddState<HomeInitState>();
    cso->AddState<HomeDefaultState>();
    cso->AddState<HomeFoldState>();
    cso->AddState<HomeMatchState>();
    cso->AddState<HomeMatchFailedState>();
}

}  // namespace diorama
