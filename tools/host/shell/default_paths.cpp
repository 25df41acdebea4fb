/*
 * Joins scenario file names to a folder fixed at compile time, without checking that the files
 * exist.
 */
#include "host/shell/default_paths.h"

namespace host {

std::filesystem::path DefaultPack() {
    return PACK_FOLDER;
}

std::filesystem::path DefaultScenario(bool friendsRoom) {
    // SOURCE_FOLDER must be a string literal, as adjacent literals are joined at compile time;
    // hence the leading slash in each name.
    return friendsRoom ? SOURCE_FOLDER "/scenarios/friend-room.json"
                       : SOURCE_FOLDER "/scenarios/my-room.json";
}

std::filesystem::path DefaultChatScenario() {
    return SOURCE_FOLDER "/scenarios/chat-open.json";
}

std::filesystem::path DefaultHiveScenario() {
    return SOURCE_FOLDER "/scenarios/my-hive.json";
}

std::filesystem::path HomeScenario() {
    return SOURCE_FOLDER "/scenarios/home.json";
}

std::filesystem::path DressupScenario() {
    return SOURCE_FOLDER "/scenarios/dressup-open.json";
}

}  // namespace host
