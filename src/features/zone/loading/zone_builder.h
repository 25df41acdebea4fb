#pragma once

#include "entity/builder.h"
#include "features/zone/records.h"

namespace diorama {

/// Builds the zone object of one visit from the module parameters, argument 0, which it keeps as
/// they are: the module and the zone share them. The zone starts in its load state on its first
/// activation.
class PersonalZoneBuilder : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;
    /// Reloads the zone in place with new parameters, argument 0.
    void OnRefresh(const Ref<CObject>& cso, const Args& args) override;

    /// The zone document of what is shown: environment and the room.
    static Ref<ZoneDataModel> Export(const Ref<CObject>& zone, bool isContainAvatar,
                                     bool withMaterialImage);

protected:
    virtual void BuildDataComponent(const Ref<CObject>& cso,
                                    const Ref<PersonalZoneModuleParams>& params);
    virtual void BuildAbility(const Ref<CObject>& cso);
    void BuildState(const Ref<CObject>& cso);
};

}  // namespace diorama
