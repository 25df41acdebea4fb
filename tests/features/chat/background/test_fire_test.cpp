/*
 * Operates a small panel that writes a fire status and a background id into the friend's record. A
 * test types into a field and presses a button; the panel changes the shared record, and the chat
 * follows it by playing the state or loading the background. The checks therefore read the record
 * soon after the press and give the chat more frames. The chat is opened first, since the panel
 * changes a record and does not make one.
 */
#include "features/chat/background/test_fire.h"

#include "engine/canvas/button.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "entity/entity.h"
#include "features/chat/background/background_view.h"
#include "features/chat/background/fire_mono.h"
#include "features/chat/background/fire_view.h"
#include "services/root/fire_info.h"
#include "services/root/my_app.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

/// The friend 10002's record says fire status "2" and the meadow background.
class TestFireTest : public test::ChatTest {
protected:
    // The panel comes after the meadow is shown, so that a test starts from a settled chat with a
    // known background. The extra frame lets the new component start before Find looks for its
    // fields.
    void SetUp() override {
        OpenChat();
        ASSERT_TRUE(RunUntil([] { return View() && View()->CurrentBgId() == kMeadow; }));
        control = engine::Node::Create("Fire")->AddComponent<TestFire>();
        RunFrames(1);
    }

    // The test made the panel's node itself, outside the chat, so it removes it too.
    void TearDown() override { control->GetNode()->Destroy(); }

    static Ref<ChatIMBackgroundViewComponent> View() {
        const auto background = Child("ChatIMBackgroundCObject");
        return background ? background->GetView<ChatIMBackgroundViewComponent>() : nullptr;
    }

    static Ref<FireMono> Fire() {
        const auto background = Child("ChatIMBackgroundCObject");
        const auto view =
            background ? background->GetView<ChatIMBackgroundFireViewComponent>() : nullptr;
        return view ? view->Fire() : nullptr;
    }

    Ref<engine::Node> Find(std::string_view name) const {
        return control->GetNode()->FindDeep(name);
    }

    /// Types into the field and presses the button, as the developer would.
    void Submit(std::string_view field, std::string_view text, std::string_view button) {
        Find(field)->GetComponent<engine::InputField>()->SetText(text);
        // Calls the handler directly, without a pointer event. The two frames then let the change
        // take effect.
        Find(button)->GetComponent<engine::Button>()->onClick();
        RunFrames(2);
    }

    // Null when there is no record, which the last test relies on.
    static Ref<FireInfoModel> Record() { return MyApp::FireInfoData()->Value(); }

    static constexpr char kMeadow[] = "399100000000000001";
    Ref<TestFire> control;
};

TEST_F(TestFireTest, ItsLabelsAreBoldRedAndItsFieldsTakeTwentyFiveCharacters) {
    const auto label = Find("StatusLabel")->GetComponent<engine::Text>();
    EXPECT_EQ(label->GetText(), "火苗状态枚举：");
    EXPECT_EQ(Find("BackgroundLabel")->GetComponent<engine::Text>()->GetText(),
              "BackGroudAssetID：");
    EXPECT_EQ(label->Format().size, 45);
    EXPECT_EQ(label->Format().weight, engine::kBoldWeight);
    EXPECT_EQ(label->GetColor(), Color::FromBytes(255, 0, 0));
    const auto field = Find("StatusField")->GetComponent<engine::InputField>();
    // Forty characters go in and 25 stay. The asset ids used here have 18, so they fit whole.
    field->SetText(std::string(40, '9'));
    EXPECT_EQ(field->GetText(), std::string(25, '9'));
    EXPECT_EQ(Find("StatusOK")->GetComponentInChildren<engine::Text>()->GetText(), "OK");
}

TEST_F(TestFireTest, TheStatusButtonRelightsTheFireInThatState) {
    Submit("StatusField", "3", "StatusOK");
    EXPECT_EQ(Record()->FireStatus, "3");
    // The status button leaves the background id as it was.
    EXPECT_EQ(Record()->BackgroundImg3dAssetId, kMeadow);
    EXPECT_TRUE(RunUntil(
        [] { return Fire() && Fire()->PlayingState() == ChatFireAniState::interrupt_fire; }, 300));
    EXPECT_EQ(control->Message(), "");
}

TEST_F(TestFireTest, TheBackgroundButtonStoresBothAndTheChatLoadsThatBackground) {
    // This status is typed but its own button is not pressed: the background button has to store
    // it along with the id.
    Find("StatusField")->GetComponent<engine::InputField>()->SetText("-1");
    Submit("BackgroundField", "399100000000000002", "BackgroundOK");
    EXPECT_EQ(Record()->FireStatus, "-1");
    EXPECT_EQ(Record()->BackgroundImg3dAssetId, "399100000000000002");
    EXPECT_TRUE(RunUntil([] { return View()->CurrentBgId() == "399100000000000002"; }));
}

TEST_F(TestFireTest, WhatTheFieldsHoldIsStoredAsTyped) {
    // A status that names no state puts the fire out.
    Submit("StatusField", "burning", "StatusOK");
    // The record keeps the text as typed; it is the fire that turns an unknown status into
    // no_fire.
    EXPECT_EQ(Record()->FireStatus, "burning");
    EXPECT_EQ(control->Message(), "");
    EXPECT_TRUE(RunUntil(
        [] { return Fire() && Fire()->PlayingState() == ChatFireAniState::no_fire; }, 300));

    // An id of no asset is stored too; its load fails, and the meadow stays.
    Find("StatusField")->GetComponent<engine::InputField>()->SetText("");
    Submit("BackgroundField", "meadow", "BackgroundOK");
    EXPECT_EQ(Record()->FireStatus, "");
    EXPECT_EQ(Record()->BackgroundImg3dAssetId, "meadow");
    RunFrames(10);
    // The failed load must not take the shown background away, whatever id the record now holds.
    EXPECT_EQ(View()->CurrentBgId(), kMeadow);
    EXPECT_EQ(control->Message(), "");
}

TEST_F(TestFireTest, WithoutARecordItSaysSoAndMakesNone) {
    // Takes the record away while the chat and the panel are still there.
    MyApp::FireInfoData()->SetOriginalValue(nullptr);
    Submit("StatusField", "2", "StatusOK");
    // The message says that there is no fire record yet and that the private chat has to be
    // entered first.
    EXPECT_EQ(control->Message(), "还没有火苗记录：先进入私聊");
    EXPECT_EQ(Record(), nullptr);
}

}  // namespace
}  // namespace diorama
