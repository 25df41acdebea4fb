#pragma once

#include "base/math.h"
#include "entity/ability.h"
#include "entity/forward.h"

namespace diorama {

/// Keeps the scene's backdrop "HiveScene_bj_001" centred behind the rooms: each time they are
/// built or laid out again, it stands at their mean position plus where the scene put it. Without
/// that node the view does nothing.
class HiveBgView final : public CSOViewComponent {
public:
    static constexpr char kBackdropName[] = "HiveScene_bj_001";

private:
    void OnStart() override;
    void OnActive(bool active) override;
    void OnRoomsBuilt(const Ref<CSODirtyComponent<>>& component);

    Ref<engine::Node> bg_;
    Vector3 originalPosition_{0};
    Ref<CSODirtyComponent<>> listened_;
};

}  // namespace diorama
