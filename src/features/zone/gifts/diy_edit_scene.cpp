/*
 * Keeps a weak static reference to the edit scene behaviour that woke last, so others reach its
 * camera and prop point without owning them.
 */
#include "features/zone/gifts/diy_edit_scene.h"

namespace diorama {
namespace {

Weak<PersonalZoneDiyEditScene>& Current() {
    static Weak<PersonalZoneDiyEditScene> current;
    return current;
}

}  // namespace

REGISTER_TYPE(PersonalZoneDiyEditScene);

Ref<PersonalZoneDiyEditScene> PersonalZoneDiyEditScene::Instance() {
    return Current().Lock();
}

void PersonalZoneDiyEditScene::Wake() {
    Current() = this;
}

void PersonalZoneDiyEditScene::OnDestroy() {
    // Another scene may have woken since; its entry must stay.
    if (Current().Lock().get() == this) Current() = nullptr;
}

}  // namespace diorama
