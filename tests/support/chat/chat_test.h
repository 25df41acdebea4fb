#pragma once

#include "support/app/app_test.h"

namespace diorama {
class CObject;
class PrivateChatModule;
}  // namespace diorama

namespace test {

/// The whole app against the development host on a 1080 x 2400 screen (the "20:9" framings), with
/// the private chat at hand. The host's chat page starts the chat after each resume unless held.
class ChatTest : public AppTest {
protected:
    explicit ChatTest(int width = 1080, int height = 2400);

    /// The parameters that the host's chat page passes.
    static host::Json PageParams(int isShowAvatar = 0);

    /// Opens the chat page and runs until its scene is active.
    void OpenChat(host::Json params = PageParams());

    static base::Ref<diorama::PrivateChatModule> Module();
    /// The chat object of the module's last resume, or null.
    static base::Ref<diorama::CObject> Chat();
    /// Its child of that name, or null.
    static base::Ref<diorama::CObject> Child(const std::string& name);

    /// A command of the host, as a scenario's "do" step runs it.
    void Do(const std::string& command, const host::Json& params = host::Json::object());
    /// The host's chat page no longer starts the chat by itself.
    void Hold() { Do("chat_hold", {{"hold", true}}); }

    /// "InteractiveZoneService/<action>".
    host::Reply Service(const std::string& action, host::Json params);
    /// The start record for the friend, framed as `fovType`.
    static host::Json StartRecord(const std::string& friendId = "10002", int fovType = 0);

    /// Runs until the chat has reached its Chat state.
    [[nodiscard]] bool UntilChatting();
    /// Opens the chat with no stored actions of the friend's and runs until it has reached its
    /// Chat state.
    [[nodiscard]] bool StartChatting();
};

}  // namespace test
