#pragma once

#include "entity/ability.h"

namespace diorama {

/// Tells the server that the viewer has visited someone else's zone.
class PersonalZoneBehaviorRecordAbility final : public CSOAbilityComponent {
public:
    static constexpr char kVisitUploadPath[] = "api/proxy/userspace/zone/visit_upload";

    void RecordBehavior() const;
};

}  // namespace diorama
