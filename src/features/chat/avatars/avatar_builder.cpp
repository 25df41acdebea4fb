/*
 * Turns the base build's space avatar into a chat avatar by adding components that start without
 * an action and hold the side, the visibility and the user's id. The order matters: the base build
 * comes first, because this code then fetches components it does not add itself and swaps the id
 * component. The loading flag is raised once the id and the user's record are in place.
 */
#include "features/chat/avatars/avatar_builder.h"

#include "features/chat/avatars/avatar_components.h"
#include "features/chat/avatars/avatar_view.h"
#include "features/chat/records.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/interaction/avatar_components.h"

namespace diorama {

void ChatIMAvatarBuilder::OnBuild(const Ref<CObject>& cso, const Args& args) {
    AvatarBuilder::OnBuild(cso, args);
    const auto record = args.Get<Ref<SpaceAvatarModel>>(0);
    const auto side = args.Get<PrivateTrapSide>(1);
    const auto params = args.Get<Ref<ChatIMModuleParams>>(2);
    const std::string userId = record->UserId.value_or("");

    cso->AddView<ChatIMAvatarViewComponent>();
    cso->AddView<ChatIMAvatarPlayEndRecoverViewComponent>();
    cso->AddComp<ChatIMAvatarSideDataComponent>()->SetValue(side);
    cso->AddComp<ChatIMAvatarMoveXDataComponent>();
    cso->AddComp<ChatIMAvatarAniStateDataComponent>()->Value = ChatResType::NONE;
    cso->AddComp<ChatIMAvatarEmotionDataComponent>();
    cso->AddComp<ChatIMAvatarPosDataComponent>();
    cso->AddComp<ChatIMAvatarPassiveDataComponent>();
    cso->AddComp<ChatImAvatarTogetherDataComponet>();
    cso->GetOrAddComp<AvatarPlayingAnimComponent>();
    // Without module parameters the avatar is shown; with them only 0 shows it, so an
    // `isShowAvatar` of 1 builds it hidden.
    cso->AddComp<ChatIMAvatarVisibleDataComponent>()->SetValue(!params ||
                                                               params->isShowAvatar == 0);
    // The chat finds its avatars by the user id of a message, not by a space's key.
    cso->RemoveComp<AvatarUserIdComponent>();
    cso->AddComp<AvatarUserIdComponent>(userId);
    cso->GetComp<AvatarAssetUserInfoComponent>()->SetValue(
        DataCenter::Instance()->GetUserInfo(userId));
    cso->GetComp<AvatarStartLoadFlagComponent>()->SetValue(true);
    cso->AddComp<ChatIMAvatarReplayDataComponent>();
    cso->AddComp<ChatIMAvatarActiveResType>()->Value = ChatResType::NONE;
}

}  // namespace diorama
