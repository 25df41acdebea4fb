#pragma once

#include "entity/builder.h"

namespace diorama {

/// Builds the home object from (HomeModuleParams, HomeModuleEntry): its data, its abilities, the
/// stage's views and the states, which start in HomeInitState. An argument of another type counts
/// as none.
class HomeBuilder final : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

private:
    static void BuildComponent(const Ref<CObject>& cso, const Args& args);
    static void BuildAbility(const Ref<CObject>& cso);
    static void BuildView(const Ref<CObject>& cso);
    static void BuildState(const Ref<CObject>& cso);
};

}  // namespace diorama
