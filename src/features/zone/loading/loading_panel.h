#pragma once

#include <string>

#include "base/task.h"
#include "features/zone/forward.h"
#include "space/document/space_enums.h"
#include "widgets/bindings/zone_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

/// The local-storage key, followed by the user id, of how far the new-user guide has come.
constexpr char kNewUserProgressKey[] = "PersonalZoneNewUserProgressKey";

/// The bar creeps towards 90 % with the frame clock and holds there until the panel closes.
class PersonalZoneLoadingPanelView final
    : public AppPanelViewRef<PersonalZoneLoadingPanelRef, PersonalZoneLoadingPanel> {
public:
    static constexpr float targetValue = 0.9f;
    float loadingSpeed = 1;  ///< Share of the remaining way a second, at most all of it.

    void SetType(SpaceLoadingType type);
    void RefreshProgress(float deltaSeconds);

private:
    void OnStart() override;

    bool isInCenter_ = false;
    float anchorY_ = 0;
};

/// Shown while a zone loads. Arguments: 0 a SpaceLoadingType, 1 whether to offer a way back.
class PersonalZoneLoadingPanel final : public AppPanel<PersonalZoneLoadingPanelView> {
public:
    SpaceLoadingType loadingType = SpaceLoadingType::Top;
    bool ShowReturnBtn = false;

    void OnReturn();

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;
    void OnUpdate() override;
};

}  // namespace diorama
