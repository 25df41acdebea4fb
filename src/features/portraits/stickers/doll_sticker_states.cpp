/*
 * Runs a batch as a chain of states: scene, avatar, then a loop that takes one sticker after
 * another until none is left. The states do no rendering themselves: on entry they write a step, a
 * view hears it, does the work and writes the matching end step, and StateOnDirty answers that by
 * entering the next state.
 */
#include "features/portraits/stickers/doll_sticker_states.h"

#include "features/portraits/stickers/doll_sticker_tab.h"
#include "features/portraits/stickers/doll_sticker_views.h"

namespace diorama {

void DollStickerBaseState::OnEnter(const Args& /*args*/) {
    // Derived states call this before SetStep, so they can hear their own step too; each
    // StateOnDirty therefore compares the value first.
    stepDirty_ = cso->GetComp<DollStickerStateComponent>()->OnDirty.Connect(
        {this, &DollStickerBaseState::StateOnDirty});
}

void DollStickerBaseState::OnExit() {
    stepDirty_.Disconnect();
}

DollStickerState DollStickerBaseState::Step() const {
    return cso->GetComp<DollStickerStateComponent>()->Value();
}

void DollStickerBaseState::SetStep(DollStickerState step, bool isForce) const {
    SetDollStickerStep(*cso, step, isForce);
}

void DollStickerInitState::OnEnter(const Args& args) {
    DollStickerBaseState::OnEnter(args);
    // Forced because the remembered batch may still be the replaced one, and the version guard
    // would then drop the step.
    SetStep(DollStickerState::Init, true);
    EnterState<DollStickerLoadSceneState>();
}

void DollStickerLoadSceneState::OnEnter(const Args& args) {
    DollStickerBaseState::OnEnter(args);
    SetStep(DollStickerState::StartLoadScene, true);
}

void DollStickerLoadSceneState::StateOnDirty(const Ref<CSODirtyComponent<>>& /*component*/) {
    if (Step() == DollStickerState::EndLoadScene) EnterState<DollStickerCreateAvatarState>();
}

void DollStickerCreateAvatarState::OnEnter(const Args& args) {
    DollStickerBaseState::OnEnter(args);
    SetStep(DollStickerState::CreateAvatarState, true);
}

void DollStickerCreateAvatarState::StateOnDirty(const Ref<CSODirtyComponent<>>& /*component*/) {
    if (Step() != DollStickerState::CreateAvatarEndState) return;
    // The index is moved forward before it is read, so -1 makes list[0] the first sticker.
    cso->GetComp<DollStickerTabComponent>()->SetCurrentOneIndex(-1);
    EnterState<DollStickerTabStartSnapState>();
}

void DollStickerTabStartSnapState::OnEnter(const Args& args) {
    DollStickerBaseState::OnEnter(args);
    SetStep(DollStickerState::TabStartSnapState, false);
    const auto sticker = cso->GetAbility<DollStickerTabAbility>()->GetOneDollStickerModel();
    // Stored before OneStartSnapState is set, since the timeline view reads the sticker from this
    // component when it hears that step.
    cso->GetComp<DollStickerOneComponent>()->CurrentOneDollStickerModel = sticker;
    if (sticker) {
        EnterState<DollStickerOneSnapState>();
    } else {
        EnterState<DollStickerTabEndSnapState>();
    }
}

void DollStickerOneSnapState::OnEnter(const Args& args) {
    DollStickerBaseState::OnEnter(args);
    SetStep(DollStickerState::OneStartSnapState, false);
}

void DollStickerOneSnapState::StateOnDirty(const Ref<CSODirtyComponent<>>& /*component*/) {
    if (Step() == DollStickerState::OneEndSnapState) EnterState<DollStickerTabStartSnapState>();
}

void DollStickerTabEndSnapState::OnEnter(const Args& args) {
    DollStickerBaseState::OnEnter(args);
    SetStep(DollStickerState::TabStopSnapState, false);
}

}  // namespace diorama
