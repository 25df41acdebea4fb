// The demo behind the scenario "dialogs": a panel that shows the shared widgets and opens each
// dialog.

#include "entity/ui/cso_ui.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "kit/timer_utility.h"
#include "services/root/my_app.h"
#include "widgets/controls/toggles.h"
#include "widgets/dialogs/confirm_panel.h"
#include "widgets/dialogs/handle_panel.h"
#include "widgets/dialogs/update_resource_panel.h"
#include "widgets/dialogs/waiting_panel.h"
#include "widgets/lists/fade_in_out_scroll_bar.h"
#include "widgets/palette/palette_color_item.h"

namespace diorama {
namespace {

using engine::Node;

constexpr int kPageSize = 24;
// There is one more tab than there are icons (eight against seven), so icons are picked by
// remainder and no icon belongs to a tab.
constexpr std::array kTabs{"全部", "沙发", "灯具", "书籍", "礼物", "音乐", "挂画", "收藏"};
constexpr std::array kIcons{"sofa", "sparkle", "book", "gift", "music", "picture", "heart"};

// Each names the template of a cell.
struct GalleryTab {};
struct GalleryCard {};

class GalleryPanelView final : public AppBasePanelView {
    template <class T>
    Ref<T> Get(std::string_view path) const {
        // Neither lookup is checked, so the path must name a node that carries a T.
        return GetNode()->FindNearest(path)->GetComponent<T>();
    }

    void OnTap(std::string_view button, Action<> action) {
        Get<engine::Button>(button)->onClick += std::move(action);
    }

    // Only builds the action; the label changes when it runs. The text is captured by value, so a
    // dialog can keep the action after the caller's string is gone.
    Action<> Say(std::string text) {
        return {this, [this, text] { Get<engine::Text>("Status/Label")->SetText(text); }};
    }

    void OnStart() override {
        // Both answers are built once, here, and handed to each panel that a tap opens.
        OnTap("OpenConfirm", [yes = Say("已放弃"), no = Say("继续装扮")] {
            MyApp::UI()->Open<CSOCommonConfirmPanel>({"要放弃这次装扮吗？", yes, no, "确认", "取消",
                                                      nullptr, "刚摆好的家具会回到原来的位置"});
        });
        OnTap("OpenSheet", [change = Say("已换上")] {
            MyApp::UI()->Open<CSOCommonHandlePanel>({HandleType::ChangeAndCancel, change, nullptr});
        });
        OnTap("OpenUpdate", [] { MyApp::UI()->Open<CSOUpdateResourcePanel>({nullptr, true}); });
        OnTap("Save", [] {
            const auto waiting = MyApp::UI()->Open<CSOCommonUIWaitingPanel>();
            // The action is bound to the panel opened by this tap, so a later tap's panel is
            // closed by its own timer.
            TimerUtility::YieldTimeAction(1, {waiting, &CSOPanel::Close});
        });
        OnTap("OpenPalette", {this, &GalleryPanelView::TogglePalette});
        ShowTabs();
        ShowCards();
    }

    // The bar is driven from here by hand. It is not checked for null, so ShowCards must have run
    // before the first update.
    void Update() override { bar_->OnUpdate(); }

    void TogglePalette() {
        const Ref<Node> sheet = GetNode()->Find("PaletteSheet");
        sheet->SetActive(!sheet->ActiveSelf());
        const auto show = [this](engine::Color32 color) {
            // The trailing call runs the action at once, as no dialog is there to do it.
            Say('#' + color.ToColor().ToHexRgb())();
        };
        // Runs on closing as well as opening, so the picker is handed opaque red again at each
        // tap.
        Get<PaletteColorItem>("PaletteColorItem")->SetDataInfo({255, 0, 0, 255}, {this, show});
    }

    void ShowTabs() {
        const auto tabs = Get<CustomToggleGroup>("Tabs/Content");
        // The cells must exist before the loop asks for them by index.
        tabs->EnsureSize<GalleryTab>(kTabs.size());
        for (int index = 0; index < std::ssize(kTabs); ++index) {
            const Ref<Node> tab = tabs->GetNode()->Child(index);
            tab->GetComponentInChildren<engine::Text>()->SetText(kTabs[index]);
        }
        tabs->GetChild<engine::Toggle>(0)->SetIsOn(true);
    }

    void ShowCards() {
        const auto list = Get<CustomLoopVerticalScrollRect>("Cards");
        // Set before the first page is added, so that new cells can be filled. Each call writes
        // the icon, the label and the mark, on or off, so a cell filled again keeps nothing of its
        // former card. Index 7 takes icon 7 % 7 = 0, the sofa, and the label number 8.
        list->provideData = [](const Ref<Node>& cell, int index) {
            cell->GetComponentInChildren<engine::Icon>()->SetIcon(kIcons[index % kIcons.size()]);
            cell->GetComponentInChildren<engine::Text>()->SetText(
                fmt::format("家具 {}", index + 1));
            cell->Find("Selection")->SetActive(index == 1);
        };
        // Captures a bare pointer, so the action's capture does not itself keep the list alive;
        // the list is also named as the action's target. Each run adds a page to the current
        // total, 0 to 24 to 48, with no upper end.
        const Action<> nextPage(list, [list = list.get()] {
            list->EnsureSize<GalleryCard>(list->totalCount + kPageSize, true);
        });
        bar_ = New<FadeInOutScrollBar>(Get<engine::SpriteImage>("Scrollbar/Handle"),
                                       Get<engine::Scrollbar>("Scrollbar"), list, nextPage);
        // Adds the first page directly; the bar holds the same action for later ones.
        nextPage();
    }

    Ref<FadeInOutScrollBar> bar_;
};

class GalleryPanel final : public AppBasePanel {};

/// Opens the gallery once the cold start is over.
class WidgetGallery final : public engine::Component {
    // Waking only subscribes; the panel opens when the event arrives.
    void Wake() override {
        Messenger::AddListener(MsgType::EngineInitDataFinishEvent,
                               {this, [] { MyApp::UI()->Open<GalleryPanel>(); }});
    }
};

REGISTER_TYPE(GalleryPanelView);
REGISTER_TYPE(WidgetGallery);

}  // namespace
}  // namespace diorama
