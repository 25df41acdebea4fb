#pragma once

#include <vector>

#include "entity/state.h"
#include "space/document/space_models.h"

namespace diorama {

/// Makes the rooms and the environment, and waits until every element has been created.
class PersonalZoneCreateSpaceState final : public CSOState {
public:
    std::vector<Ref<ZoneSpaceModel>> SpaceList;

private:
    void OnEnter(const Args& args) override;
    void OnUpdate() override;
    void OnExit() override;
    void CreationFinished();

    Ref<CSOCollection> allObjs_;
};

}  // namespace diorama
