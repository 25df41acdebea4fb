#pragma once

#include "base/connection.h"
#include "engine/scene/node.h"
#include "entity/ability.h"

namespace diorama {

/// On a personal zone: the floor marks of the gift boxes' places beside the room, shown while the
/// zone's PersonalZoneGiftBoxGridDataComponent is true.
class PersonalZoneBoxGridView final : public CSOViewComponent {
public:
    /// The marks, or null while they load or when they are missing.
    const Ref<engine::Node>& GridView() const { return gridView_; }

private:
    void OnStart() override;
    void OnRemove() override;

    Task<> Load();
    void Refresh() const;

    Ref<engine::Node> gridView_;
    Connection subscription_;
};

}  // namespace diorama
