/*
 * Checks what the native input, loading and video widgets send to the host, and what they make of
 * its replies and events. A test calls a widget's shared instance and then reads the messages that
 * the host recorded, in the order sent. Many are compared as dumped text, so the order of the keys
 * counts as well as their values. The literal ids rely on every test starting with fresh counters.
 */
#include "widgets/hosted/native_widgets.h"

#include "support/host/host_test.h"

namespace diorama {
namespace {

using Api = HostApi::WidgetService;
using testing::ElementsAre;
using testing::IsEmpty;

class NativeWidgetsTest : public test::HostTest {
protected:
    // The bare arguments reach the message as keybord_show true, input_text "hi", text_alignment
    // "left", num_line 1, then, after the length, colour and placeholder, canWrap false and
    // textVerticalAlignment true.
    static int MakeInput(int maxLength = 20) {
        return NativeInputWidget::Instance()->CreateInputWidget(
            {.left = 32, .top = 400, .width = 686, .height = 88}, {.color = "#5B4636", .size = 28},
            true, "hi", "left", 1, maxLength, "#FFF8EE", "说点什么", false, true);
    }
};

TEST_F(NativeWidgetsTest, AnInputWidgetIsDescribedWithItsPropertiesInOrder) {
    EXPECT_EQ(MakeInput(), 1001);
    EXPECT_EQ(MakeInput(), 1002);
    // The expected text is parsed and dumped again to drop its line breaks. Comparing the two
    // dumps, not the values, is what makes the key order matter.
    EXPECT_EQ(host->Sent(Api::kInputWidget).front().dump(), ParseJson(R"({"id": 1001,
        "type": "alloc", "keybord_show": true, "properties": {"input_text": "hi",
        "frame": {"left": 32, "top": 400, "width": 686, "height": 88},
        "font": {"color": "#5B4636", "size": 28}, "text_alignment": "left", "num_line": 1,
        "max_length": 20, "backgroundColor": "#FFF8EE", "placeholder": "说点什么",
        "canWrap": false, "textVerticalAlignment": true}})")
                                                                .dump());

    auto& input = *NativeInputWidget::Instance();
    input.SetKeyboardShown(1001, false);
    input.SetKeyboardShown(7, true);
    input.SetInputWidgetVisible(1001, true);
    input.DeleteWidget(1001);
    // Entries 0 and 1 are the two allocations, so the calls above start at index 2.
    const auto sent = host->Sent(Api::kInputWidget);
    EXPECT_EQ(sent[2]["type"], "hideKeybord");
    // Hiding the keyboard sends the properties kept for the id once more, whereas the "show"
    // message further down carries null.
    EXPECT_EQ(sent[2]["properties"]["input_text"], "hi");
    // An id never made has nothing kept.
    EXPECT_EQ(sent[3]["type"], "showKeybord");
    EXPECT_EQ(sent[3]["properties"]["frame"], nullptr);
    EXPECT_EQ(sent[4].dump(), R"({"id":1001,"type":"show","keybord_show":true,"properties":null})");
    EXPECT_EQ(sent[5].dump(), R"({"id":1001,"type":"delete"})");
    // Deleting tells the host but leaves the kept config readable.
    EXPECT_EQ(input.GetConfig(1001).placeholder, "说点什么");
}

TEST_F(NativeWidgetsTest, TheTypedTextComesFromTheReplyOrIsEmpty) {
    const int id = MakeInput();
    std::vector<std::string> texts;
    const auto note = [&](std::string text) { texts.push_back(std::move(text)); };
    host->Answer(Api::kInputWidget, {{"input_text", "你好"}});
    Await(NativeInputWidget::Instance()->GetWidgetText(id, note));
    // A failed request still calls back, with an empty text, so the caller hears something either
    // way.
    host->Fail(Api::kInputWidget, {.code = 500});
    Await(NativeInputWidget::Instance()->GetWidgetText(id, note));
    EXPECT_THAT(texts, ElementsAre("你好", ""));
    EXPECT_EQ(host->Sent(Api::kInputWidget).back().dump(), R"({"id":1001,"type":"get_text"})");
}

TEST_F(NativeWidgetsTest, KeyboardEventsReachTheListenersInTheOrderAdded) {
    auto& input = *NativeInputWidget::Instance();
    std::vector<std::string> heard;
    // Kept in a variable because the same listener has to be given to both the registering and the
    // unregistering call.
    const NativeInputWidget::KeyboardListener second = [&](bool shown, float height) {
        heard.push_back(fmt::format("second {} {}", shown, height));
    };
    // The first listener takes the second away while the event is being told.
    input.registerKeyboardEvent([&](bool shown, float height) {
        heard.push_back(fmt::format("first {} {}", shown, height));
        // This runs for both events. During the first, the removed listener is still told; during
        // the second there is nothing left to remove, and the call must do no harm.
        input.unRegisterKeyboardEvent(second);
    });
    input.registerKeyboardEvent(second);
    input.RegisterInputMaxNotification([&] { heard.push_back("full"); });

    host->SendEvent(HostEvent::kNAKeyboardWillShowNotification, {{"keybord_height", 620}});
    // The first event has to be handled before the second is sent, so that the removal has taken
    // effect by then. Hence the hide event is heard by the first listener alone.
    RunFrames();
    host->SendEvent(HostEvent::kNAKeyboardWillHideNotification, {{"keybord_height", 0}});
    host->SendEvent(HostEvent::kInputWidgetMaxLimitNotification);
    RunFrames();
    EXPECT_THAT(heard, ElementsAre("first true 620", "second true 620", "first false 0", "full"));
}

TEST_F(NativeWidgetsTest, LoadingCountsFromAThousandAndVideosKeepTheirFirstAddress) {
    EXPECT_EQ(NativeLoadingWidget::Instance()->ShowLoading(), 1000);
    NativeLoadingWidget::Instance()->HideLoading(1000);
    // The whole record is compared, which also shows that hiding sends the id without properties.
    EXPECT_EQ(ToJson(host->Sent(Api::kFullScreenLoadingWidget)).dump(),
              R"([{"type":"show","id":1000,"properties":{"isCancelableOnTouch":false,)"
              R"("backgroundColor":"#000000","backgroundAlpha":0.8}},{"type":"hide","id":1000}])");

    auto& video = *NativeVideoWidget::Instance();
    std::vector<std::string> calls;
    const int id = video.CreateInputWidget(
        {.left = 0, .top = 0, .width = 750, .height = 420}, "a.mp4", true, "a.jpg", [&](int made) {
            calls.push_back(fmt::format("made {}", made));
            // Nothing is kept yet, so this update sends nothing.
            video.UpdateWidget(made, "early.mp4", [&] { calls.push_back("early"); });
        });
    EXPECT_EQ(id, 1001);
    video.UpdateWidget(id, "b.mp4", [&] { calls.push_back("updated"); });
    // An unknown id sends no message and does not run its callback.
    video.UpdateWidget(99, "c.mp4", [&] { calls.push_back("never"); });
    EXPECT_THAT(calls, ElementsAre("made 1001", "updated"));
    const auto sent = host->Sent(Api::kVideoPlayerWidget);
    // Two messages are the creation and the update to b.mp4; the early update and the one for id
    // 99 left none.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0]["properties"].dump(),
              R"({"videoUrl":"a.mp4","frame":{"left":0,"top":0,"width":750,"height":420},)"
              R"("coverImageUrl":"a.jpg","isMuted":true,"cornerRadius":2.0})");
    EXPECT_EQ(sent[1]["properties"]["videoUrl"], "b.mp4");
    // Neither the update nor the deletion changes the kept config, which still names a.mp4
    // although b.mp4 was sent last.
    video.DeleteWidget(id);
    EXPECT_EQ(video.GetConfig(id).videoUrl, "a.mp4");
}

}  // namespace
}  // namespace diorama
