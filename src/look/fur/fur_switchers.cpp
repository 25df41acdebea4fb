/*
 * Small per-frame drivers of the fur: two flip the enabled flag of the fur they point at, and the
 * third overwrites the balancer's static budget, where the last value written holds.
 */
#include "look/fur/fur_switchers.h"

#include "look/fur/fur_layer_balancer.h"

namespace diorama {
namespace {

template <class Fur>
void Toggle(const Weak<Fur>& container) {
    if (const auto fur = container.Lock()) fur->SetEnabled(!fur->Enabled());
}

}  // namespace

REGISTER_TYPE(SkinnedFurSwitcherByScene);
REGISTER_TYPE(StaticFurSwitcherByScene);
REGISTER_TYPE(FurOverdrawTest);

void SkinnedFurSwitcherByScene::Update() {
    Toggle(FurContainer);
}

void StaticFurSwitcherByScene::Update() {
    Toggle(FurContainer);
}

void FurOverdrawTest::Update() {
    FurLayerBalancer::SetMaxOverdraw(maxOverdraw);
}

}  // namespace diorama
