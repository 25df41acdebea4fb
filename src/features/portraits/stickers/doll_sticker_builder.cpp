/*
 * Puts together the sticker renderer from its components, abilities, views and states, then
 * switches it on. Batches go to the tab ability, which takes them in or clears them; the builder
 * itself holds no state.
 */
#include "features/portraits/stickers/doll_sticker_builder.h"

#include "features/portraits/stickers/doll_sticker_cache_ability.h"
#include "features/portraits/stickers/doll_sticker_send_net_ability.h"
#include "features/portraits/stickers/doll_sticker_states.h"
#include "features/portraits/stickers/doll_sticker_tab.h"
#include "features/portraits/stickers/doll_sticker_views.h"

namespace diorama {

void DollStickerBuilder::OnBuild(const Ref<CObject>& cso, const Args& /*args*/) {
    // The step is set to Init before the object becomes active, so nothing that runs on activation
    // finds it unset.
    cso->AddComp<DollStickerStateComponent>()->SetValue(DollStickerState::Init);
    cso->AddComp<DollStickerTabComponent>();
    cso->AddComp<DollStickerOneComponent>();

    cso->AddAbility<DollStickerCacheAbility>();
    cso->AddAbility<DollStickerSendNetAbility>();
    cso->AddAbility<DollStickerTabAbility>();

    cso->AddContext<DollStickerContext>();
    cso->AddView<DollStickerViewComponent>();
    cso->AddView<DollStickerTimeLineViewComponent>();
    cso->AddView<DollStickerSceneViewComponent>();
    cso->AddView<DollStickerAvatarViewComponent>();

    cso->AddState<DollStickerNoneState>();
    cso->AddState<DollStickerInitState>();
    cso->AddState<DollStickerLoadSceneState>();
    cso->AddState<DollStickerCreateAvatarState>();
    cso->AddState<DollStickerTabStartSnapState>();
    cso->AddState<DollStickerTabEndSnapState>();
    cso->AddState<DollStickerOneSnapState>();
    cso->AddState<DollStickerDestoryState>(true);
    // Activation comes last so that parts which look each other up when they start find their
    // siblings already added.
    cso->Active(true);
}

// The object must have been through OnBuild: the tab ability is used without a null test, here and
// in OnClearData.
void DollStickerBuilder::OnRefresh(const Ref<CObject>& cso,
                                   const Ref<DollStickerRawDataModel>& batch) {
    cso->GetAbility<DollStickerTabAbility>()->InitTableDatas(batch);
}

void DollStickerBuilder::OnClearData(const Ref<CObject>& cso) {
    cso->GetAbility<DollStickerTabAbility>()->ClearTabData();
}

}  // namespace diorama
