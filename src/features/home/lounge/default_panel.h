#pragma once

#include "base/task.h"
#include "features/home/forward.h"
#include "features/home/records.h"
#include "widgets/bindings/home_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

/// The lounge panel's view: the day or night look of its texts and images, and the headers, which
/// it shows and hides through the panel's animation behaviour once it has started.
class HomeDefaultPanelView final : public AppPanelViewRef<HomeDefaultPanelRef, HomeDefaultPanel> {
public:
    /// The default header and the default match button fade in, with the background button.
    Task<> ShowDefaultHeader();
    /// They fade out, and the background button goes at once; the fold header stays as it is.
    Task<> ShowFoldHeader(bool animated);
    /// The day look for every time of day but the night.
    void UpdatePanelTheme(HomeTimeZoneType timeZone) const;
    /// The fold look at once, for a panel opened folded.
    void RecoverFoldHeader() const;
    /// The filter's label names the gender choice: 1 boys, 2 girls, anything else anyone.
    void ShowGenderChoice(int genderType) const;

private:
    void OnStart() override;
    void OnViewDestroy() override;
    /// Waits until the view has started; false if it goes first or lacks its widgets.
    Task<bool> UntilReady();

    Ref<HomeDefaultPanelAnimation> defaultPanelAnimation_;
    bool isViewReady_ = false;
};

/// The lounge over the home stage: the match header with its start buttons, and the filter and the
/// search. Arguments: 0 the home object; 1, if it is a bool, whether to open in the fold look.
class HomeDefaultPanel final : public AppPanel<HomeDefaultPanelView> {
public:
    void ShowDefaultHeader();
    void ShowFoldHeader(bool animated);

    /// Any of the three start buttons.
    void OnMatchBtnClicked();
    /// Asks the host for its gender sheet, with the present choice.
    void OnFilterBtnClicked();
    void OnSearchBtnClicked();
    /// The stored gender choice, on the filter's label.
    void RefreshGenderChoice();

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;

    Weak<CObject> cObject_;
    bool needRecoverFoldHeader_ = false;
};

}  // namespace diorama
