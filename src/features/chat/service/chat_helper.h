#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/chat/records.h"

namespace diorama {

class AvatarMotionComponent;

/// Small questions and messages of the chat that several of its parts share.
struct ChatHelper {
    /// What the poke message plays.
    static constexpr char kPokeAssetId[] = "201152022563713025";

    /// The kind of an action by its catalogue asset ("pokeMessage" for the poke): a posture is a
    /// pose; an emotion is passive or a hurry when the chat's tables list its pid, else emotional;
    /// a prop with one seat is a pose and with two a together pose; anything else, an unknown id
    /// included, is ErrorType.
    static ChatResType GetActionType(std::string_view assetId);

    /// The distinct pids of the passive animations and of the hurry actions, in table order. Each
    /// call reads its table again; none when it is missing or broken.
    static std::vector<std::int64_t> GetPassivePIdList();
    static std::vector<std::int64_t> GetUrgePIdList();

    /// Whether the catalogue lists the asset as an IM background (type 11).
    static bool IsImBackground(const std::string& assetId);

    /// The first asset among an avatar's motions that is a prop to sit on, or "".
    static std::string HasSit(const AvatarMotionComponent& motion);

    /// "updateLoadingStatus" {"isShow", "item_id"} to the host, through the current module of any
    /// kind; nothing for an empty item or without a current module.
    static void ShowResourceLoading(std::string_view itemId, bool isShow);
};

}  // namespace diorama
