#pragma once

#include "entity/builder.h"

namespace diorama {

/// Builds the hive zone from the module's parameters, the room last in focus and the group,
/// arguments 0 to 2: its data, its abilities and its six states. Activated, it lays out the
/// template rooms, fetches the members' rooms and shows them.
class HiveZoneBuilder final : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;
};

}  // namespace diorama
