#pragma once

#include <string>
#include <string_view>

namespace diorama {

class AvatarMotionComponent;

/// Small questions and messages of the chat that several of its parts share.
struct ChatHelper {
    /// The first asset among an avatar's motions that is a prop to sit on, or "".
    static std::string HasSit(const AvatarMotionComponent& motion);

    /// "updateLoadingStatus" {"isShow", "item_id"} to the host, through the current module of any
    /// kind; nothing for an empty item or without a current module.
    static void ShowResourceLoading(std::string_view itemId, bool isShow);
};

}  // namespace diorama
