/*
 * Runs the lounge panel of the home page: its start, search and filter buttons, its headers and
 * its day or night look. The panel takes the home object and an optional fold flag when it opens,
 * and reaches its view through CallMyView to set the theme, the filter label and the header. The
 * view connects the buttons back to the panel's handlers once it starts, and header changes asked
 * for earlier wait for that start. Taps go on to the match ability, to the host as a message, or
 * to the host's page router.
 */
#include "features/home/lounge/default_panel.h"

#include <string>

#include "bridge/business_track_helper.h"
#include "bridge/engine_to_native.h"
#include "bridge/host_names.h"
#include "bridge/native_manager.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/waits.h"
#include "entity/cobject.h"
#include "features/home/components.h"
#include "features/home/lounge/default_panel_animation.h"
#include "features/home/match/match_ability.h"
#include "features/home/messages/native_ui_msg_ability.h"
#include "kit/color_extension.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

// Ends in a slash, because the file name is appended to it directly.
constexpr std::string_view kSprites =
    "Assets/LocalShare/ExportBundle/ui/ui_sprites/ab_home_match_sprites/";
constexpr int kMediumWeight = 500;

/// The look of one time of day: colours as hexadecimal text, sprites by file name.
struct Theme {
    // Views are enough here, since both tables are filled from string literals that live as long
    // as the program.
    std::string_view text, prompt, buttonTint;
    std::string_view filterButton, searchButton, startButton;
    std::string_view filterIcon, startIcon, title, foldTitle;
};

constexpr Theme kDay{"000000",
                     "0b0b0bcc",
                     "ffffffff",
                     "home_filter_btn_bg_day.png",
                     "home_search_btn_day.png",
                     "home_start_btn_bg_day.png",
                     "home_match_filter_btn_icon_day.png",
                     "home_match_start_btn_icon_day.png",
                     "home_match_default_header_title_day.png",
                     "home_match_fold_header_title_day.png"};

constexpr Theme kNight{"ffffff",
                       "ffffff99",
                       "ffffff76",
                       "home_filter_btn_bg_night.png",
                       "home_search_btn_night.png",
                       "home_start_btn_bg_night.png",
                       "home_match_filter_btn_icon_night.png",
                       "home_match_start_btn_icon_night.png",
                       "home_match_default_header_title_night.png",
                       "home_match_fold_header_title_night.png"};

void SetSprite(const Ref<engine::SpriteImage>& image, std::string_view file) {
    if (!image) return;
    const auto handle = ServiceAssetMgr::Instance()->LoadHandlerBaseSync<engine::Sprite>(
        std::string(kSprites) + std::string(file));
    // A sprite that fails to load is logged and the image keeps what it had, so one missing file
    // does not stop the rest of the theme.
    if (!handle || !handle->Succeeded()) {
        Log::Warning("The home sprite {} is missing", file);
        return;
    }
    image->SetSprite(handle->GetSprite(image->GetNode()));
}

/// The button's own image, when it has one.
void SetButtonImage(const Ref<engine::Button>& button, std::string_view file, const Color& tint) {
    const auto image = button ? button->GetNode()->GetComponent<engine::SpriteImage>() : nullptr;
    if (!image) return;
    SetSprite(image, file);
    // The tint is applied even if the sprite could not be loaded.
    image->SetColor(tint);
}

void SetColor(const Ref<engine::Text>& text, std::string_view hex) {
    if (text) text->SetColor(ColorExtension::HexToColor(hex));
}

void SetActive(const Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// A widget is switched through its node, so whatever hangs under that node appears or disappears
// with it.
template <class Widget>
void SetActive(const Ref<Widget>& widget, bool active) {
    if (widget) widget->GetNode()->SetActive(active);
}

Ref<engine::CanvasGroup> GroupOf(const Ref<engine::Node>& node) {
    return node ? node->GetComponent<engine::CanvasGroup>() : nullptr;
}

// A missing widget, or one without a canvas group, gives null, and that null is what the animation
// component receives.
template <class Widget>
Ref<engine::CanvasGroup> GroupOf(const Ref<Widget>& widget) {
    return widget ? GroupOf(widget->GetNode()) : nullptr;
}

}  // namespace

REGISTER_TYPE(HomeDefaultPanelView);

// The view

void HomeDefaultPanelView::OnStart() {
    // Raised before the early returns below, so callers waiting in UntilReady are released even
    // when there is no animation component.
    isViewReady_ = true;
    const auto panel = MyPanel();
    const auto& view = *viewRef;
    // The background and both start buttons share one handler, so a tap on any of them asks for a
    // match.
    for (const auto& start :
         {view.BackgroundButton, view.DefaultStartMatchButton, view.StartMatchButton}) {
        if (start) start->onClick += {panel, &HomeDefaultPanel::OnMatchBtnClicked};
    }
    if (view.SearchButton)
        view.SearchButton->onClick += {panel, &HomeDefaultPanel::OnSearchBtnClicked};
    if (view.FilterButton)
        view.FilterButton->onClick += {panel, &HomeDefaultPanel::OnFilterBtnClicked};
    // The buttons are connected by now, so they work without the animation; the header methods
    // then only switch the background button.
    if (!view.Prefab || !view.Root) return;
    defaultPanelAnimation_ = view.Root->GetComponent<HomeDefaultPanelAnimation>();
    if (!defaultPanelAnimation_) return;
    defaultPanelAnimation_->defaultHeaderCanvasGroup = GroupOf(view.DefaultHeader);
    defaultPanelAnimation_->foldHeaderCanvasGroup = GroupOf(view.FoldHeader);
    defaultPanelAnimation_->defaultMatchButtonCanvasGroup = GroupOf(view.DefaultStartMatchButton);
}

// Mirrors OnStart: each handler added there is taken off here with the same panel and method.
// Without the panel or the widgets there is nothing to detach from.
void HomeDefaultPanelView::OnViewDestroy() {
    const auto panel = MyPanel();
    if (!viewRef || !panel) return;
    const auto& view = *viewRef;
    for (const auto& start :
         {view.BackgroundButton, view.DefaultStartMatchButton, view.StartMatchButton}) {
        if (start) start->onClick -= {panel, &HomeDefaultPanel::OnMatchBtnClicked};
    }
    if (view.SearchButton)
        view.SearchButton->onClick -= {panel, &HomeDefaultPanel::OnSearchBtnClicked};
    if (view.FilterButton)
        view.FilterButton->onClick -= {panel, &HomeDefaultPanel::OnFilterBtnClicked};
}

// Gives false when the view is cancelled during the wait or has no background button. After true,
// callers may use viewRef and that button without checking them again.
Task<bool> HomeDefaultPanelView::UntilReady() {
    try {
        co_await engine::WaitUntil([this] { return isViewReady_; }, CancelTokenResource().Token());
    } catch (const OperationCanceled&) {
        co_return false;
    }
    co_return !IsCanceled() && viewRef && viewRef->BackgroundButton;
}

Task<> HomeDefaultPanelView::ShowDefaultHeader() {
    if (!co_await UntilReady()) co_return;
    SetActive(viewRef->BackgroundButton, true);
    if (!defaultPanelAnimation_) co_return;
    // The button and the header animate together, and the task is attached to the view; it
    // finishes when both have.
    co_await AttachTaskToView(WhenAll(defaultPanelAnimation_->ShowDefaultMatchButton(true),
                                      defaultPanelAnimation_->ShowDefaultHeader(true)));
}

Task<> HomeDefaultPanelView::ShowFoldHeader(bool animated) {
    if (!co_await UntilReady()) co_return;
    // Goes off before the animation starts, so a tap on the background cannot start a match while
    // the header folds.
    SetActive(viewRef->BackgroundButton, false);
    if (!defaultPanelAnimation_) co_return;
    co_await AttachTaskToView(WhenAll(defaultPanelAnimation_->HideDefaultMatchButton(animated),
                                      defaultPanelAnimation_->HideDefaultHeader(animated)));
}

// Reaches the folded look by switching nodes off directly. It neither waits for the view to be
// ready nor needs the animation component, which suits a panel that opens already folded.
void HomeDefaultPanelView::RecoverFoldHeader() const {
    if (!viewRef) return;
    SetActive(viewRef->BackgroundButton, false);
    SetActive(viewRef->DefaultHeader, false);
    SetActive(viewRef->DefaultStartMatchButton, false);
}

void HomeDefaultPanelView::ShowGenderChoice(int genderType) const {
    if (!viewRef || !viewRef->FilterButtonTitle) return;
    // 1 and 2 pick the two single-gender labels; any other value, such as 0, shows the plain
    // filter label.
    const std::string_view label = genderType == 1   ? "只看男生"
                                   : genderType == 2 ? "只看女生"
                                                     : "筛选";
    viewRef->FilterButtonTitle->SetText(std::string(label));
}

void HomeDefaultPanelView::UpdatePanelTheme(HomeTimeZoneType timeZone) const {
    if (!viewRef || !viewRef->Prefab) return;
    const auto& view = *viewRef;
    // Only Night has its own look; every other time zone, sunrise and sunset included, uses the
    // day table.
    const Theme& theme = timeZone == HomeTimeZoneType::Night ? kNight : kDay;
    for (const auto& title : {view.FilterButtonTitle, view.StartMatchButtonTitle}) {
        if (title) title->SetFontWeight(kMediumWeight);
    }
    for (const auto& label :
         {view.MatchLabel, view.FilterButtonTitle, view.PromptLabel, view.StartMatchButtonTitle}) {
        SetColor(label, theme.text);
    }
    // The match prompt has its own colour in the theme, apart from the labels above.
    SetColor(view.MatchPromptLabel, theme.prompt);
    const Color tint = ColorExtension::HexToColor(theme.buttonTint);
    SetButtonImage(view.FilterButton, theme.filterButton, tint);
    SetButtonImage(view.SearchButton, theme.searchButton, tint);
    SetButtonImage(view.StartMatchButton, theme.startButton, tint);
    SetSprite(view.FilterButtonIcon, theme.filterIcon);
    SetSprite(view.StartMatchAnimationIcon, theme.startIcon);
    SetSprite(view.TitleImage, theme.title);
    SetSprite(view.PromptLabelImage, theme.foldTitle);
}

// The panel

void HomeDefaultPanel::OnOpen(const Args& args) {
    // The panel keeps only a weak hold on the home object, so each later use has to lock it and
    // check that it is still alive.
    cObject_ = args.GetOr<Ref<CObject>>(0, nullptr);
    if (args.size() > 1) {
        // A second argument that is not a bool leaves the flag as it was.
        if (const auto folded = args[1].TryGet<bool>()) needRecoverFoldHeader_ = *folded;
    }
}

void HomeDefaultPanel::OnViewStart() {
    const auto home = cObject_.Lock();
    const auto timeZone = home && !home->Destroyed() ? FastHome(home).HomeTimeZone() : nullptr;
    // With the home object gone, or without a time zone on it, the panel falls back to the daytime
    // look.
    const HomeTimeZoneType theme = timeZone ? timeZone->Value() : HomeTimeZoneType::Daytime;
    CallMyView([&](const Ref<HomeDefaultPanelView>& view) {
        view->UpdatePanelTheme(theme);
        view->ShowGenderChoice(HomeMatchAbility::GetGenderType());
        // The flag is cleared as it is read, so the folded header is restored once. This happens
        // inside the callback, so the flag stays set if the callback does not run.
        if (std::exchange(needRecoverFoldHeader_, false)) view->RecoverFoldHeader();
    });
}

// The choice is read again inside the callback, so the label shows the value current at that
// moment.
void HomeDefaultPanel::RefreshGenderChoice() {
    CallMyView([](const Ref<HomeDefaultPanelView>& view) {
        view->ShowGenderChoice(HomeMatchAbility::GetGenderType());
    });
}

void HomeDefaultPanel::ShowDefaultHeader() {
    // The view's task is not awaited; the call returns while the view may still be getting ready
    // or animating.
    CallMyView([](const Ref<HomeDefaultPanelView>& view) { view->ShowDefaultHeader(); });
}

void HomeDefaultPanel::ShowFoldHeader(bool animated) {
    CallMyView(
        [animated](const Ref<HomeDefaultPanelView>& view) { view->ShowFoldHeader(animated); });
}

void HomeDefaultPanel::OnMatchBtnClicked() {
    // A tap that arrives while the home object is being torn down is dropped.
    if (const auto home = cObject_.Lock(); home && !home->Destroying()) {
        if (const auto match = home->GetAbility<HomeMatchAbility>()) match->OnStartButton(home);
    }
}

void HomeDefaultPanel::OnFilterBtnClicked() {
    const auto home = cObject_.Lock();
    const auto messages =
        home && !home->Destroyed() ? FastHome(home).HomeNativeUIMsgAbility() : nullptr;
    if (messages) {
        // The message carries the present choice, so the host knows which gender filter is in
        // force when it opens its chooser.
        messages->SendUIMessage(HomeMessageType::HomeShowChooseSexView,
                                {{"gender_type", HomeMatchAbility::GetGenderType()}});
    }
    // The click is tracked even when no message could be sent.
    BusinessTrackHelper::ClickWidget(
        BusinessTrackHelper::Builder().SetPage("PageHome").SetCard("matchPreference_card"));
}

void HomeDefaultPanel::OnSearchBtnClicked() {
    // Needs no home object, so search still opens after that object has gone.
    NativeManager::SendNativeService(HostApi::PageRouterService::kPush,
                                     PageRouterObjParams{std::string(HostRoute::kSearchPage), {}});
}

}  // namespace diorama
