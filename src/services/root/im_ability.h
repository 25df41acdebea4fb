#pragma once

#include <optional>
#include <string>

#include "base/record.h"
#include "entity/ability.h"

namespace diorama {

/// What all private messages have. Each kind adds its fields and its `MessageType`.
struct IMBaseContent {
    std::string receiverId;

    FIELDS(receiverId)
};

struct PokeContent : IMBaseContent {
    static constexpr std::string_view MessageType = "QX:ActiveAction";

    std::string itemId = "pokeMessage";
    std::string assetId = "pokeMessage";
    std::string showName = "戳一戳";
    std::string actionDesc = "[戳一戳]";
    std::string nickName;    ///< The sender's.
    std::string profile;     ///< The address of the sender's picture.
    std::string operatedId;  ///< Who is poked.
    std::optional<std::string> sender;
    std::optional<std::string> receiver;

    FIELDS(itemId, assetId, showName, actionDesc, nickName, profile, operatedId, sender, receiver,
           (IMBaseContent))
};

struct NoteContent : IMBaseContent {
    static constexpr std::string_view MessageType = "QX:NoteMessage";

    NoteContent(std::string noteId, std::string noteContent, std::string receiverId)
        : IMBaseContent{std::move(receiverId)},
          noteId(std::move(noteId)),
          noteContent(std::move(noteContent)) {}

    std::string noteId;
    std::string noteContent;

    FIELDS(noteId, noteContent, (IMBaseContent))
};

/// Sends private instant messages through the host.
class IMAbility final : public CSOAbilityComponent {
public:
    using Callback = Action<bool, const std::string&>;

    /// Calls back, with false, only on failure.
    template <std::derived_from<IMBaseContent> Content>
    void SendPrivateMsg(const Content& content, Callback callback = {}) const {
        Send(content.receiverId, Content::MessageType, ToJson(content), std::move(callback));
    }

private:
    static Task<> Send(std::string targetId, std::string_view messageType, Json content,
                       Callback callback);
};

}  // namespace diorama
