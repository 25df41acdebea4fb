#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "catalog/schema.pb.h"
#include "features/chat/records.h"
#include "kit/singleton.h"

namespace diorama {

/// The passive animations the chat asks for. The values are the row ids of the trigger table.
enum class PassiveAniTrigger {
    None = 0,
    FriendOfflineIdle1 = 1,
    FriendOfflineIdle2 = 2,
    Hello = 3,
    Typing = 4,
    Voicing = 5,
    Photoing = 6,
    Image = 7,
    Idle = 8,
    Poke = 9,
    Hammer = 10,
};

/// The chat's passive animations: which one each trigger plays, read once at start-up.
class ChatIMChatConfMgr final : public Singleton<ChatIMChatConfMgr> {
public:
    /// One entry of the map, which holds both passive rows (by their pid) and trigger rows (by
    /// their id).
    struct EventData {
        std::optional<::cfg::PassiveAniData> PassiveAni;
        std::optional<::cfg::PassiveAniTriggerData> PassiveAniTrigger;
        std::vector<int> IntegratedWeight;
    };

    /// Reads the passive and trigger tables, and the pids that make an emotion passive or a hurry.
    /// A table that is missing or broken reads as empty, with a warning.
    void ReadConfig();

    /// Built on first use, and then kept.
    std::unordered_map<std::int64_t, EventData>& mEventData();
    EventData& GetOrNew(std::int64_t eventId) { return mEventData()[eventId]; }

    /// The passive animation a trigger plays this time, or null.
    const ::cfg::PassiveAniData* GetPassiveAniDataByTriggerType(PassiveAniTrigger triggerType);
    /// An event that plays the trigger's animation on `uid`'s avatar, or null.
    Ref<ChatEventInfo> GetEventInfo(PassiveAniTrigger triggerType, const std::string& uid);

    /// The pids of the passive and of the hurry table, as ChatHelper gives them; null before
    /// ReadConfig.
    const std::vector<std::int64_t>* PassivePIds() const {
        return passivePIds_ ? &*passivePIds_ : nullptr;
    }
    const std::vector<std::int64_t>* UrgePIds() const { return urgePIds_ ? &*urgePIds_ : nullptr; }

private:
    std::optional<::cfg::TbPassiveAniData> tbPassiveAniData_;
    std::optional<::cfg::TbPassiveAniTriggerData> tbPassiveAniTriggerData_;
    std::optional<std::unordered_map<std::int64_t, EventData>> eventData_;
    std::optional<std::vector<std::int64_t>> passivePIds_;
    std::optional<std::vector<std::int64_t>> urgePIds_;
};

}  // namespace diorama
