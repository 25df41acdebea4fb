/*
 * Boots the whole app with a phone-sized screen and gives tests a hold on the private chat.
 * Module, Chat and Child look things up afresh at each call, each building on the one before and
 * passing null on. Commands play the host's side, while Service calls the app's library directly.
 */
#include "support/chat/chat_test.h"

#include "entity/entity.h"
#include "features/chat/chat_module.h"
#include "features/chat/states/chat_states.h"
#include "services/modules/module_mgr.h"

namespace test {

using namespace diorama;

ChatTest::ChatTest(int width, int height) {
    options.platform.screen.width = width;
    options.platform.screen.height = height;
    // The engine was already started by the base fixture with the former screen size, so it has to
    // start again before the app boots.
    Restart();
    Boot();
}

host::Json ChatTest::PageParams(int isShowAvatar) {
    return {{"previousPage", "PagePrivateLetterChat"},
            {"opSessionId", "op1"},
            {"isShowAvatar", isShowAvatar},
            {"IsShowDefaultBg", false}};
}

void ChatTest::OpenChat(host::Json params) {
    Open(PrivateChatModule::kSceneName, std::move(params));
}

Ref<PrivateChatModule> ChatTest::Module() {
    return ModuleMgr::Instance()->CurrentModule<PrivateChatModule>();
}

Ref<CObject> ChatTest::Chat() {
    const auto module = Module();
    return module ? module->GetIMCObject() : nullptr;
}

Ref<CObject> ChatTest::Child(const std::string& name) {
    const auto chat = Chat();
    if (!chat) return nullptr;
    for (const auto& each : chat->GetCollection()->ObjectList()) {
        // A child that is being destroyed can still be in the list beside a new one of the same
        // name, so it is skipped.
        if (each->Name() == name && !each->Destroying()) return each;
    }
    return nullptr;
}

void ChatTest::Do(const std::string& command, const host::Json& params) {
    const auto* action = phone.services.FindCommand(command);
    // An unknown command fails the test here, before the pointer is used.
    ASSERT_TRUE(action) << command;
    (*action)(params);
}

host::Reply ChatTest::Service(const std::string& action, host::Json params) {
    return CallLibrary("InteractiveZoneService/" + action, std::move(params));
}

host::Json ChatTest::StartRecord(const std::string& friendId, int fovType) {
    return {{"privateChatId", friendId},
            {"chatFriend", {{"userId", friendId}, {"accountState", 0}}},
            {"cameraParam", {{"cameraFovType", fovType}}},
            {"chatBackGround", {{"bgId", ""}, {"bgPath", ""}, {"bgOwnerId", friendId}}}};
}

bool ChatTest::UntilChatting() {
    return RunUntil([] {
        // The chat is fetched anew at each check, as it may not exist in the first frames and
        // another resume may bring another object.
        const auto chat = Chat();
        return chat && chat->IsInState<ChatIMChatState>();
    });
}

bool ChatTest::StartChatting() {
    // The stored actions are emptied before the page opens, so that the chat starts without them.
    Do("chat_store", {{"userid", "10002"}, {"actions", host::Json::array()}});
    OpenChat();
    return UntilChatting();
}

}  // namespace test
