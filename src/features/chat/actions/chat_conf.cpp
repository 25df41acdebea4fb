/*
 * Turns a trigger into a chat event by way of two configuration tables. ReadConfig parses them,
 * mEventData joins them into one map on first use, a weighted draw picks an animation row, and
 * GetEventInfo fills an event from it. The joined map is kept once built, so ReadConfig has to run
 * before the first lookup.
 */
#include "features/chat/actions/chat_conf.h"

#include "base/log.h"
#include "base/random.h"
#include "catalog/schema_tool.h"
#include "catalog/table_file.h"
#include "features/chat/service/chat_helper.h"

namespace diorama {
namespace {

// The greeting's first animation was retired; its successor plays in its place.
constexpr std::int64_t kRetiredGreetingPid = 603007;
constexpr std::int64_t kGreetingPid = 604001;

// An unreadable table is logged and becomes empty, so the other one still loads. Lookups that need
// the lost table then return null.
template <class Table>
std::optional<Table> Read(const TableBytes& bytes, const char* what) {
    try {
        return ParseTable<Table>(bytes);
    } catch (const Error& error) {
        Log::Warning("The chat's {} table cannot be read: {}", what, error.what());
        return std::nullopt;
    }
}

}  // namespace

void ChatIMChatConfMgr::ReadConfig() {
    tbPassiveAniData_ = Read<::cfg::TbPassiveAniData>(SchemaTool::GetPassiveAniData(), "passive");
    tbPassiveAniTriggerData_ =
        Read<::cfg::TbPassiveAniTriggerData>(SchemaTool::GetPassiveAniTriggerData(), "trigger");
    passivePIds_ = ChatHelper::GetPassivePIdList();
    urgePIds_ = ChatHelper::GetUrgePIdList();
}

// Animation rows are keyed by p_id and trigger rows by id, in the same map. An entry may therefore
// hold either part or both, and readers must test the part they need. When a key repeats within a
// table, the later row wins.
std::unordered_map<std::int64_t, ChatIMChatConfMgr::EventData>& ChatIMChatConfMgr::mEventData() {
    if (eventData_) return *eventData_;
    auto& map = eventData_.emplace();
    if (tbPassiveAniData_) {
        for (const auto& row : tbPassiveAniData_->data_list()) map[row.p_id()].PassiveAni = row;
    }
    if (tbPassiveAniTriggerData_) {
        for (const auto& row : tbPassiveAniTriggerData_->data_list()) {
            EventData& entry = map[row.id()];
            entry.PassiveAniTrigger = row;
            entry.IntegratedWeight = {row.passiveweight()};
        }
    }
    return map;
}

const ::cfg::PassiveAniData* ChatIMChatConfMgr::GetPassiveAniDataByTriggerType(
    PassiveAniTrigger triggerType) {
    auto& map = mEventData();
    const auto found = map.find(static_cast<std::int64_t>(triggerType));
    if (found == map.end() || !found->second.PassiveAniTrigger) return nullptr;
    const EventData& entry = found->second;
    const int total = entry.IntegratedWeight.empty() ? 0 : entry.IntegratedWeight.back();
    if (total <= 0) return nullptr;  // Nothing to draw from.
    // The weights act as upper bounds for the draw. With a passiveweight of 30 the list is {30}: a
    // draw of 12 is below 30 and selects the trigger's passiveid, which is then looked up as a
    // p_id. A zero weight has already returned null above.
    const int r = base::Random::Shared().Range(0, total);
    for (const int weight : entry.IntegratedWeight) {
        if (r >= weight) continue;
        const auto passive = map.find(entry.PassiveAniTrigger->passiveid());
        if (passive == map.end() || !passive->second.PassiveAni) return nullptr;
        return &*passive->second.PassiveAni;
    }
    return nullptr;
}

Ref<ChatEventInfo> ChatIMChatConfMgr::GetEventInfo(PassiveAniTrigger triggerType,
                                                   const std::string& uid) {
    auto* row = const_cast<::cfg::PassiveAniData*>(GetPassiveAniDataByTriggerType(triggerType));
    if (!row) return nullptr;
    // Written into the map's copy of the row, so the new number stays for later calls. The map key
    // remains the old one, by which a trigger's passiveid still finds the row.
    if (row->p_id() == kRetiredGreetingPid) row->set_p_id(kGreetingPid);
    const auto event = New<ChatEventInfo>();
    // An Idle event travels as a Pose, so Produce gives it to the pose component; other triggers
    // go to the passive one.
    event->actionType = static_cast<int>(
        triggerType == PassiveAniTrigger::Idle ? ChatResType::Pose : ChatResType::Passive);
    event->pId = row->p_id();
    event->disposable = row->looptype() == 1;
    // The event id comes from the row's id, while pId above carries the animation's number.
    event->eventId = std::to_string(row->id());
    event->userId = uid;
    event->defaultAnimation = true;
    return event;
}

}  // namespace diorama
