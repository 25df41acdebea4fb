/*
 * Answers the host's question whether the signed-in user still wears the default look, from
 * DataCenter's record or, where there is none, after a fetch.
 */
#include "services/data/avatar_service_ability.h"

#include "bridge/native_manager.h"
#include "services/data/data_center.h"

namespace diorama {

void AvatarServiceAbility::OnActive(bool active) {
    serving_ =
        active ? NativeManager::ConnectNativeService(AppService::AvatarService::kName,
                                                     {this, &AvatarServiceAbility::OnAvatarService})
               : Connection();
}

Routine AvatarServiceAbility::OnAvatarService(ServiceRequest request, Ref<ServiceResult> result) {
    if (request.action != AppService::AvatarService::kIsDefaultAvatar) co_return;

    const auto center = DataCenter::Instance();
    const auto fetch = center->GetUserInfo(center->MyUserId, [result](const auto& me, int) {
        result->Value = {{"isDefaultAvatar", me->IsDefaultCloth()}};
    });
    // A user already on record is answered inside GetUserInfo, so the service comes back done and
    // there is nothing to wait for.
    if (!fetch->IsDone()) co_yield fetch;

    const RemoteError& error = fetch->Error();
    if (!fetch->IsValid()) throw ServiceException(error.code, error.msg, error.tips);
    // GetUserInfo skips the callback when the reply holds no user, which leaves Value null.
    if (result->Value.is_null()) throw ServiceException(ErrorCode::Unknown, "no such user", "");
}

}  // namespace diorama
