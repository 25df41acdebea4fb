#pragma once

#include <string>

#include "base/task.h"
#include "engine/scene/node.h"

/// The templates of the aids that are drawn while a room is edited.
namespace diorama::EditTemplates {

inline constexpr std::string_view kGridRoot = "GridRoot";
inline constexpr std::string_view kSelectedBox = "SelectedBox";
inline constexpr std::string_view kRoomPosBox = "RoomPosBox";

/// The address of one of those.
std::string PathOf(std::string_view name);

/// An instance under `parent`; null if the load fails, or the parent is gone by then.
Task<Ref<engine::Node>> Instantiate(std::string path, Weak<engine::Node> parent);

}  // namespace diorama::EditTemplates
