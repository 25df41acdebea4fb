#pragma once

#include <filesystem>

namespace host {

/// The sample pack of the build that made this program.
std::filesystem::path DefaultPack();

/// What plays when no scenario is named: the signed-in user's room, or a friend's.
std::filesystem::path DefaultScenario(bool friendsRoom = false);

/// The private chat with the friend 10002.
std::filesystem::path DefaultChatScenario();
std::filesystem::path DefaultHiveScenario();

/// The home screen as the first page.
std::filesystem::path HomeScenario();

/// The avatar editor of the signed-in user.
std::filesystem::path DressupScenario();

}  // namespace host
