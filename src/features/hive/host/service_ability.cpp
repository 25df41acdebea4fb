#include "features/hive/host/service_ability.h"

#include "base/log.h"
#include "base/record.h"
#include "bridge/async_service.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "bridge/service_params.h"
#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/hive_module.h"
#include "features/hive/host/zone_const.h"
#include "features/hive/records.h"
#include "features/hive/states/zone_faster.h"
#include "services/modules/module_mgr.h"

namespace diorama {
namespace {

/// Null, the empty text and the empty object all say nothing.
bool IsEmpty(const Json& params) {
    return params.is_null() || (params.is_string() && params.get<std::string>().empty()) ||
           (params.is_object() && params.empty());
}

/// The parameters as a record, whether they came as an object or as its text. What does not read
/// is refused in the reply.
Ref<HiveModuleParams> ReadParams(const Json& params) {
    try {
        const Json object = params.is_string() ? Json::parse(params.get<std::string>()) : params;
        return ReadHostParams<Ref<HiveModuleParams>>(object);
    } catch (const std::exception& error) {
        Log::Error("switchState 的参数无法解析: {}", error.what());
        throw ServiceException(ErrorCode::PaseError, fmt::format("switchState: {}", error.what()),
                               "");
    }
}

}  // namespace

Routine HiveZoneServiceAbility::OnMessage(std::string msgType, Json msgParams,
                                          Ref<ServiceResult> result) {
    if (IsEmpty(msgParams)) co_return;
    if (msgType == "switchState") {
        if (const auto asked = ReadParams(msgParams)) {
            const auto shown = FastHiveZone(cso).HiveModuleData()->Value();
            const std::string current = shown ? shown->groupId : std::string();
            // The host keeps this page for the same group and opens a new one for another.
            result->Value = Json{{"openPage", asked->groupId != current}};
        }
    }
    co_yield WaitForNextFrame{};
}

void HiveZoneEventAbility::OnActive(bool active) {
    event_ = active
                 ? NativeManager::ConnectNativeEvent(HostEvent::kMinGroupJoinEditCloseNotification,
                                                     {this, &HiveZoneEventAbility::OnJoinEditClose})
                 : Connection();
}

void HiveZoneEventAbility::OnJoinEditClose(const Json& body) {
    const auto module = ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>();
    if (!module) return;
    const auto it = body.find("groupId");
    const std::string groupId = it != body.end() && it->is_string() ? it->get<std::string>() : "";
    const auto params = cso->GetComp<HiveModuleDataComponent>()->Value();
    module->SendUIMessage(HiveZoneConst::ShowGroupDetails,
                          Json{{"groupId", groupId},
                               {"isExpand", false},
                               {"applySource", params ? params->applySource : 0}});
}

}  // namespace diorama
