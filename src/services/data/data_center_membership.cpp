// The data center's membership and coins.

#include "base/numbers.h"
#include "bridge/native_manager.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "kit/time_utility.h"
#include "services/data/data_center.h"
#include "services/data/host_reply.h"

namespace diorama {
namespace {

using MembershipService = HostApi::MembershipService;

}  // namespace

// False while nobody is signed in. The type alone is not enough: with type 1 and an expiry of 100,
// this is true at 99 and false at 100.
bool DataCenter::IsVip() const {
    return DataCenterData && DataCenterData->vip_type == 1 &&
           TimeUtility::GetTimeStamp() < DataCenterData->vip_rights_expire_at;
}

// Goes by the expiry alone, so an account of type 0 still has its rights at 100 if they expire at
// 100.
bool DataCenter::IsRightsVip() const {
    return DataCenterData && DataCenterData->vip_rights_expire_at >= TimeUtility::GetTimeStamp();
}

void DataCenter::GetVIPInfo(MaybeAnswer<VipInfo> callback) {
    const auto store = [this, callback](const std::optional<VipInfo>& info, int code) {
        // The account may have been cleared while the call ran, so it is checked now and not when
        // asking. It is updated before the callback, which can then rely on IsVip.
        if (info && DataCenterData) {
            DataCenterData->vip_type = info->vip_type;
            DataCenterData->vip_rights_expire_at = info->vip_rights_expire_at;
        }
        if (callback) callback(info, code);
    };
    OnReply<VipInfo>(NativeManager::SendNativeService(MembershipService::kQueryInfo),
                     {this, store});
}

void DataCenter::GetVipType(Action<const std::optional<VipType>&> callback) {
    // The error code is dropped, so the callback sees a failure only as a missing type.
    OnReply<VipType>(NativeManager::SendNativeService(MembershipService::kGetVipType),
                     [callback](const std::optional<VipType>& type, int) {
                         if (callback) callback(type);
                     });
}

Task<bool> DataCenter::GetVipState() {
    const auto reply = co_await NativeManager::SendNativeService(MembershipService::kGetVipType);
    const auto type = reply->TryResultAs<VipType>();
    if (!type) throw Error("the host does not tell the membership (code {})", reply->Error().code);
    co_return type->vipType > 0;
}

void DataCenter::RefreshVipInfo() {
    NativeManager::SendNativeService(MembershipService::kRefreshVipInfo);
}

void DataCenter::GetPavraCoin(Action<double> callBack) {
    const auto report = [callBack](const std::optional<Json>& credit, int code) {
        if (code != ErrorCode::Success) return callBack(-1);
        // The balance is read as text, so "12.5" gives 12.5. Text that is there but is no number
        // gives -1, like a failed call.
        const std::string balance = credit ? TextOf(Member(*credit, "balance")) : "";
        if (!balance.empty()) callBack(ParseNumber<double>(balance).value_or(-1));
    };
    OnReply<Json>(NativeManager::SendNativeService(HostApi::UnityItemShopService::kCreditCheck),
                  report);
}

void DataCenter::UpdateVipState(const Json& body) {
    const Json change = TryReadBody<Json>(body).value_or(Json());
    const auto type = ParseNumber<int>(TextOf(Member(change, "vipType")));
    // Without an account or a readable type nothing changes and nobody is told. The stored expiry
    // is left as it is, and IsVip goes on testing it.
    if (!DataCenterData || !type) return;
    DataCenterData->vip_type = *type;
    Messenger::Broadcast(MsgType::OnMembershipSubscribeChange);
}

}  // namespace diorama
