/*
 * Start looks the material up once among the box's shared materials, and Update then writes the
 * current fields to it; without a box or a matching shader, Update does nothing.
 */
#include "look/materials_set_test_behaviour.h"

#include "base/log.h"

namespace diorama {

REGISTER_TYPE(MaterialsSetTest);

void MaterialsSetTest::Start() {
    const auto box = FallBackBox.Lock();
    if (!box) return;
    mates_ = box->sharedMaterials;
    for (const Ref<engine::Material>& material : mates_) {
        if (material && material->shader && material->shader->Name() == "Kip/FallBackBox") {
            mate_ = material;
        }
    }
}

void MaterialsSetTest::Update() {
    if (!mate_) return;
    mate_->SetVector("_Length", Length);
    mate_->SetVector("_Width", Width);
    mate_->SetVector("_Height", Height);
    Log::Info("{}", mate_->Name());
}

}  // namespace diorama
