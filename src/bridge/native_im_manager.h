#pragma once

#include <array>

#include "bridge/service_bus.h"
#include "kit/singleton.h"

namespace diorama {

/// The slots of the relay, in the order in which they get a message.
enum class ImType {
    ZorSpace,
    Zone,
    Floating,
    FloatingGlobal,
    UserAvatarSettings,
    UserMoment,
    PrivateChat,
    GroupChat,
    GroupGlobal,
    Friends,
    Room,
    RoomOfflineMsg,
    PersonalSpaceRedBadge,
    PersonalSpaceContentMessage,
    MatchSpace,
    HiveZone,
    MaxCount,
};

/// Gets the action, the message's envelope, and the result that all receivers share.
using IMReceive = Delegate<Routine(std::string, Json, Ref<ServiceResult>)>;

/// Hands each of the host's instant messages to every slot's receiver in turn. One that waits holds
/// back the later slots and the reply; one that throws ends the relay.
class NativeIMManager final : public Singleton<NativeIMManager> {
public:
    /// Registers the relay as an app service.
    void Init();

    /// Replaces what was in the slot. Both throw OutOfRangeError for a value that is no slot.
    void AddIMReceive(ImType type, IMReceive receiver);
    void RemoveIMReceive(ImType type) { AddIMReceive(type, nullptr); }
    /// Whether the slot holds a receiver whose object is alive.
    bool HasIMReceive(ImType type) const;

    /// Whether an envelope's "sentStatus" says that the message went out.
    static bool IsSentStatus(std::string_view status);

private:
    Routine EngineIMService(ServiceRequest request, Ref<ServiceResult> result);

    std::array<IMReceive, static_cast<int>(ImType::MaxCount)> receivers_;
};

}  // namespace diorama
