#include "entity/linker.h"

#include "entity/cobject.h"

namespace diorama {

void CSOLinker::SetCObject(const Ref<CObject>& csobject) {
    if (csobject_) throw Error("CSOLinker 重复设置csobject");
    if (csobject->Destroyed()) return;
    csobject_ = csobject;
    csobject->OnDestroy += {this, &CSOLinker::OnCSObjectDestroy};
}

CSOForceLinker::CSOForceLinker(const Ref<CObject>& csobject,
                               const Ref<engine::Node>& viewSceneObject)
    : viewSceneObject_(viewSceneObject) {
    SetCObject(csobject);
    csobject->OnActive += {this, &CSOForceLinker::OnActive};
}

void CSOForceLinker::Wake() {
    OnActive(false);
}

void CSOForceLinker::OnDestroy() {
    const Ref<CObject> csobject = GetCObject();
    if (!csobject) return;
    OnCSObjectDestroy();
    csobject->Destroy();
}

void CSOForceLinker::OnActive(bool value) {
    GetNode()->SetActive(value);
}

void CSOForceLinker::OnCSObjectDestroy() {
    CSOLinker::OnCSObjectDestroy();
    GetNode()->Destroy();
    if (viewSceneObject_) viewSceneObject_->Destroy();
}

}  // namespace diorama
