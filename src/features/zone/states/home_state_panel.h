#pragma once

#include <string>

#include "base/task.h"
#include "features/zone/forward.h"
#include "space/document/space_enums.h"
#include "widgets/bindings/zone_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

class PersonalZoneHomeStatePanelView final
    : public AppPanelViewRef<PersonalZoneHomeStatePanelRef, PersonalZoneHomeStatePanel> {
    void OnStart() override;
};

/// Over the zone as a card: its one button opens the zone full screen. Argument 0 is the zone.
class PersonalZoneHomeStatePanel final : public AppPanel<PersonalZoneHomeStatePanelView> {
public:
    void OnChangeCamera();

private:
    void OnOpen(const Args& args) override;

    Weak<CObject> zoneCso_;
};

}  // namespace diorama
