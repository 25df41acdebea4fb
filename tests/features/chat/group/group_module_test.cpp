/*
 * Drives ChatGroupIMModule by hand through enter, resume, message, pause and exit, and looks at
 * the chat object it builds. OnEnter reads the page's parameters, OnResume builds the object with
 * its components, abilities and views, and OnPause takes it down. Messages are routines that do
 * nothing until stepped, so the fixture's Message runs them to their end. The private chat is
 * opened first because the group chat stands in the same scene.
 */
#include "features/chat/group/group_module.h"

#include "entity/entity.h"
#include "features/chat/group/group_builder.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

constexpr char kImBackground[] = "399100000000000002";
constexpr char kEmotion[] = "320000000000000201";

class ChatGroupTest : public test::ChatTest {
protected:
    // The group chat would stand in the chat scene, with the catalogue read.
    void SetUp() override {
        OpenChat();
        ASSERT_TRUE(UntilChatting());
    }

    /// Runs the module's handling of the message to its end, nested routines and all.
    static void Message(ChatGroupIMModule& module, const std::string& type, Json params) {
        // Passes the parameters on by move; the cases hand in copies, so their table stays whole.
        Run(module.OnMessage(type, std::move(params), nullptr));
    }
    static void Run(const Routine& routine) {
        // Current is read only after a Step that returned true, when there is a yielded value to
        // look at.
        while (routine.Step()) {
            // A yielded routine is run to its end before the outer one steps again, as the outer
            // one may count on its result.
            if (const auto* inner = std::get_if<Routine>(&routine.Current())) Run(*inner);
        }
    }
};

// The object gets all its parts but is neither activated nor given a state, so resuming alone
// starts no chat behaviour.
TEST_F(ChatGroupTest, EachResumeBuildsAnInactiveChatObjectWithNoState) {
    const auto module = New<ChatGroupIMModule>("GroupChat", R"({"previousPage": "PageGroup"})");
    module->OnEnter();
    ASSERT_TRUE(module->Data());
    EXPECT_EQ(module->Data()->previousPage, "PageGroup");

    module->OnResume();
    // This reference keeps the object within reach after OnPause, when the module has let go of
    // its own.
    const Ref<CObject> chat = module->ChatObject();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->Name(), "ChatIM");
    EXPECT_FALSE(chat->Activated());
    EXPECT_FALSE(chat->GetCurState());
    // The component holds the very record that the module read, not an equal copy.
    EXPECT_EQ(chat->GetComp<ChatGroupIMModuleDataComponent>()->Value(), module->Data());
    EXPECT_TRUE(chat->GetAbility<ChatGroupIMReciveNativeUIAbility>());
    EXPECT_TRUE(chat->GetAbility<ChatGroupIMSendNativeUIAbility>());
    EXPECT_TRUE(chat->GetContext<ChatGroupIMContext>());
    EXPECT_TRUE(chat->GetView<ChatGroupIMBackGroundView>());
    EXPECT_TRUE(chat->GetView<ChatGroupIMCameraView>());

    module->OnPause();
    EXPECT_FALSE(module->ChatObject());
    // Destruction may be finished at once or still be under way, so either state will do.
    EXPECT_TRUE(chat->Destroying() || chat->Destroyed());
    module->OnExit();
}

// Text that is not JSON costs one logged error and leaves the data null. Resume must cope with
// that null and still build the chat.
TEST_F(ChatGroupTest, ParametersThatDoNotReadLeaveNoneAndTheChatIsBuiltWithout) {
    const auto module = New<ChatGroupIMModule>("GroupChat", "{oops");
    module->OnEnter();
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_FALSE(module->Data());
    module->OnResume();
    ASSERT_TRUE(module->ChatObject());
    EXPECT_FALSE(module->ChatObject()->GetComp<ChatGroupIMModuleDataComponent>()->Value());
    module->OnPause();
}

TEST_F(ChatGroupTest, OnlyAnImBackgroundReachesABackgroundComponentWhenThereIsOne) {
    const auto module = New<ChatGroupIMModule>("GroupChat", "");
    module->OnEnter();
    module->OnResume();
    const Ref<CObject> chat = module->ChatObject();
    // The builder adds no background component: the message changes nothing.
    Message(*module, "PrivateChatBackgroundAction", Json{{"bgId", kImBackground}});
    // The message must not create the component on its own when the chat has none.
    EXPECT_FALSE(chat->GetComp<ChatGroupIMBackGroundDataComponent>());

    // Added by hand to stand for a chat that has one, so the cases can see which messages reach
    // it.
    const auto background = chat->AddComp<ChatGroupIMBackGroundDataComponent>();
    const struct {
        const char* what;
        std::string type;
        Json params;
        std::string shown;
    } cases[] = {
        {"another message", "avatarHidden", Json{{"bgId", kImBackground}}, ""},
        {"no IM background", "PrivateChatBackgroundAction", Json{{"bgId", kEmotion}}, ""},
        {"no JSON", "PrivateChatBackgroundAction", "{oops", ""},
        {"null", "PrivateChatBackgroundAction", nullptr, ""},
        {"as text", "PrivateChatBackgroundAction", Json{{"bgId", kImBackground}}.dump(),
         kImBackground},
        {"as an object", "PrivateChatBackgroundAction", Json{{"bgId", kImBackground}},
         kImBackground},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Clears what the last case wrote; otherwise a message that is ignored would seem to have
        // set the value.
        background->SetValue("");
        Message(*module, each.type, each.params);
        EXPECT_EQ(background->Value(), each.shown);
    }
    module->OnPause();
    // With the chat object gone after OnPause, the message has to run to its end without touching
    // it.
    Message(*module, "PrivateChatBackgroundAction", Json{{"bgId", kImBackground}});
}

}  // namespace
}  // namespace diorama
