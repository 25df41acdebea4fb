// The demo behind the scenario "widgets": two paging views, an endless list of a hundred rows on
// eight cells, the widgets that the host draws, and the two developer panels of the kit.

#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "entity/ui/cso_ui.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "kit/timer_utility.h"
#include "services/root/my_app.h"
#include "widgets/debug/debug_ui_panel.h"
#include "widgets/debug/im_adjust_test_panel.h"
#include "widgets/hosted/native_widgets.h"
#include "widgets/lists/circle_helper.h"
#include "widgets/lists/snap_scroll_views.h"

namespace diorama {
namespace {

using engine::Node;

constexpr int kRows = 100;

// The style sheet's accentWash and sand.
constexpr Color kFocusedFace{1.0f, 0.902f, 0.871f, 1.0f};
constexpr Color kFace{0.969f, 0.922f, 0.875f, 1.0f};

/// A row of the endless list: its number, and a coral face while it is focused.
class DemoRow final : public BaseItem<int> {
public:
    // The same tap action is handed to each row, which reports its own seat through it.
    explicit DemoRow(Action<int> onTap) : onTap_(std::move(onTap)) {}

    void OnCreate() override {
        // The seat is read at the tap and not captured here, because a cell comes to show other
        // rows as the list turns.
        GameObject()->Find("Face")->GetComponent<engine::Button>()->onClick +=
            {this, [this] { onTap_(GlobalSeat()); }};
    }

    void OnUpdateView(const int& data, int globalSeat) override {
        BaseItem::OnUpdateView(data, globalSeat);
        // Rows count from zero in the data and from one on the screen: data 0 reads as row 1.
        GameObject()->Find("Label")->GetComponent<engine::Text>()->SetText(
            fmt::format("第 {} 行", data + 1));
    }

    void OnFocus(bool focused) override {
        // Paints both states, so a cell that loses the focus gets its plain face back.
        GameObject()->Find("Face")->GetComponent<engine::SpriteImage>()->SetColor(
            focused ? kFocusedFace : kFace);
    }

private:
    Action<int> onTap_;
};

/// Makes the list, and settles its ring after every frame of scrolling.
class DemoListMaker final : public BaseDirectMaker<int> {
public:
    // Must run before the list can move: until then there is no helper and OnUpdate returns early.
    // The factory captures the tap action by value, so cells can be made after this call has
    // ended.
    void Build(const Ref<Node>& content, Action<int> onTap) {
        baseHelper = New<SingleRectCircleHelper<int>>(
            content, [onTap] { return Ref<BaseItem<int>>(New<DemoRow>(onTap)); });
        std::vector<int> rows(kRows);
        // Row i holds the value i, 0 to 99, so the label a row takes from its data agrees with the
        // number FocusRow takes from its seat.
        std::iota(rows.begin(), rows.end(), 0);
        baseHelper->SetData(std::move(rows));
    }

    void OnUpdate() override {
        if (!baseHelper) return;
        // The ring is refreshed before the base class does its own update.
        baseHelper->OnRefreshCircle();
        BaseDirectMaker::OnUpdate();
    }
};

class WidgetsDemoPanelView final : public AppBasePanelView {
    template <class T>
    Ref<T> Get(std::string_view path) const {
        return GetNode()->FindNearest(path)->GetComponent<T>();
    }

    void OnTap(std::string_view button, Action<> action) const {
        Get<engine::Button>(button)->onClick += std::move(action);
    }

    void Say(const std::string& text) const { Get<engine::Text>("Status/Label")->SetText(text); }

    void OnStart() override {
        const auto pager = Get<NearestItemSnap>("Pager");
        // Snapped indexes start at zero, so index 0 is reported as card 1.
        pager->ItemSnappedTo +=
            {this, [this](int index) { Say(fmt::format("卡片 {}", index + 1)); }};
        Get<FixedDistanceSnap>("Steps")->ItemSnappedTo +=
            {this, [this](int index) { Say(fmt::format("第 {} 页", index + 1)); }};

        const auto content = GetNode()->FindNearest("Ring/Viewport/Content");
        // The maker is built in full before the scroll component gets it. The view keeps its own
        // reference, since FocusRow needs the helper.
        maker_ = New<DemoListMaker>();
        maker_->Build(content, {this, &WidgetsDemoPanelView::FocusRow});
        content->GetComponent<ScrollCircleComponent>()->baseMaker = maker_;

        OnTap("Close", {this, [this] { MyPanel()->Close(); }});
        OnTap("MakeInput", {this, &WidgetsDemoPanelView::MakeInput});
        OnTap("ReadInput", {this, &WidgetsDemoPanelView::ReadInput});
        OnTap("ToggleLoading", {this, &WidgetsDemoPanelView::ToggleLoading});
        OnTap("PlayVideo", {this, &WidgetsDemoPanelView::PlayVideo});
        OnTap("OpenConsole", {this, &WidgetsDemoPanelView::OpenConsole});
        OnTap("OpenAdjust", [] { MyApp::UI()->Open<IMAdjustTest>(); });
        // OnViewDestroy must pass this same pair of object and method to take the listener off
        // again.
        NativeInputWidget::Instance()->registerKeyboardEvent(
            {this, &WidgetsDemoPanelView::OnKeyboard});
    }

    void OnViewDestroy() override {
        // Peek may give null, in which case there is no listener to remove.
        if (const auto input = NativeInputWidget::Peek()) {
            input->unRegisterKeyboardEvent({this, &WidgetsDemoPanelView::OnKeyboard});
        }
        // FocusRow checks for this null, so a tap that comes late moves no list.
        maker_ = nullptr;
    }

    Ref<CSOPanel> MyPanel() const { return Panel(); }

    // Takes a zero-based seat, from the rows' tap action. Without a maker or a helper the list
    // stays still, but the status line is still written.
    void FocusRow(int index) {
        if (const auto& list = maker_ ? maker_->Helper() : nullptr) list->ToLocationTween(index);
        Say(fmt::format("聚焦第 {} 行", index + 1));
    }

    void MakeInput() {
        // The id is kept for ReadInput, and a second tap replaces it, so the field made last is
        // the one read. The box ends at 32 + 686 = 718, which leaves 32 of the 750 that the video
        // spans, the same as on its left.
        input_ = NativeInputWidget::Instance()->CreateInputWidget(
            {.left = 32, .top = 900, .width = 686, .height = 88}, {.color = "#5A4640", .size = 28},
            true, "", "left", 1, 12, "#FFF8F0", "说点什么吧", false, false);
        NativeInputWidget::Instance()->SetKeyboardShown(input_, true);
    }

    void OnKeyboard(bool shown, float height) const {
        Say(shown ? fmt::format("键盘升起 {}", height) : "键盘收起");
    }

    void ReadInput() {
        // Zero means that no field has been made yet.
        if (input_ == 0) return;
        // The text comes through a callback, so the status line is written there and not after
        // this call.
        NativeInputWidget::Instance()->GetWidgetText(
            input_, {this, [this](const std::string& text) { Say("输入了：" + text); }});
    }

    // One button for both directions, with loading_ as the state: a negative value means that
    // nothing is shown.
    void ToggleLoading() {
        if (loading_ < 0) {
            loading_ = NativeLoadingWidget::Instance()->ShowLoading();
            Say("加载中");
        } else {
            // Hands over the old id and clears the field in one step. With loading_ at 3,
            // HideLoading gets 3 and the field holds -1, so the next tap shows a new one.
            NativeLoadingWidget::Instance()->HideLoading(std::exchange(loading_, -1));
            Say("加载完成");
        }
    }

    void PlayVideo() const {
        // The callback below is a plain lambda that may run after the view is gone. A weak
        // reference lets the video show all the same and skips only the status line.
        const Weak<const WidgetsDemoPanelView> self = this;
        NativeVideoWidget::Instance()->CreateInputWidget(
            {.left = 0, .top = 240, .width = 750, .height = 420}, "sample://videos/room.mp4", true,
            "sample://videos/room.jpg", [self](int id) {
                NativeVideoWidget::Instance()->ShowWidget(id);
                if (const auto view = self.Lock()) view->Say("视频播放中");
            });
    }

    /// Opens the log console, or closes it when it is open.
    void OpenConsole() const {
        // The open panels are asked each time and no flag is kept, so a console closed by other
        // means is not taken for an open one.
        if (const auto open = MyApp::UI()->GetFirst<DebugUIPanel>()) {
            open->Close();
            return;
        }
        const Ref<DebugUIPanel> console = MyApp::UI()->Open<DebugUIPanel>();
        // The text is set one frame after the opening. The console is the action's target, and the
        // lambda itself holds just a bare pointer to it.
        TimerUtility::YieldFrameAction(
            1, {console, [console = console.get()] { console->SetText("小组件已就绪"); }});
    }

    Ref<DemoListMaker> maker_;
    // Id of the latest input field; 0 for none, unlike loading_, which uses -1.
    int input_ = 0;
    int loading_ = -1;
};

class WidgetsDemoPanel final : public AppBasePanel {};

/// Opens the demo once the cold start is over.
class WidgetsDemo final : public engine::Component {
    // Subscribes on waking and leaves the opening to the event, so the panel does not appear
    // before the start-up data is ready.
    void Wake() override {
        Messenger::AddListener(MsgType::EngineInitDataFinishEvent,
                               {this, [] { MyApp::UI()->Open<WidgetsDemoPanel>(); }});
    }
};

REGISTER_TYPE(WidgetsDemoPanelView);
REGISTER_TYPE(WidgetsDemo);

}  // namespace
}  // namespace diorama
