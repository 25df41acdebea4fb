#pragma once

#include <optional>
#include <string_view>

#include "base/json.h"
#include "features/zone/sync/room_sync_records.h"

namespace diorama {

/// Reads the instant messages of a room's live sync, for the room's receiver and the zone's alike:
/// the envelope, its checks, the inner message and the Base64 of gzip that holds the batch.
class RoomSyncDecoder {
public:
    static constexpr char kStatusMessage[] = "QX:ServerToUnityStatusIMMessage";
    static constexpr char kActiveAction[] = "QX:ActiveAction";
    static constexpr char kPokeItem[] = "pokeMessage";

    /// What one envelope carries: a poke, or a batch of ops.
    struct Message {
        bool poke = false;
        std::optional<UserSpaceOnTheFlyMsg> batch;
    };

    /// Nothing for an envelope that fails a check or carries something else; those are dropped
    /// without a word. Throws Error for a batch whose Base64, gzip or JSON cannot be read.
    static std::optional<Message> Read(const Json& envelope);
};

}  // namespace diorama
