/*
 * Runs delayed calls as routines on a helper component, which a node gets at its first delayed
 * call and reuses for later ones.
 */
#include "kit/coroutine_helper.h"

#include "kit/timer_utility.h"

namespace diorama {
namespace {

void StartOn(const Ref<engine::Node>& node, Routine routine) {
    // The routine is destroyed unstarted, along with the action it holds, and the caller is not
    // told.
    if (!node->ActiveInHierarchy()) return;
    node->GetOrAddComponent<CoroutineHelper>()->StartRoutine(std::move(routine));
}

}  // namespace

void CoroutineHelper::DelayCall(const Ref<engine::Node>& node, int frame, Action<> action) {
    StartOn(node, BehaviourManager::DelayCallIE(frame, std::move(action)));
}

void CoroutineHelper::DelaySecondCall(const Ref<engine::Node>& node, float second,
                                      Action<> action) {
    StartOn(node, TimerUtility::YieldTimeIEnumerator(second, std::move(action)));
}

Ref<EngineCoroutineHelper> EngineCoroutineHelper::Create(std::string name) {
    const auto node = engine::Node::Create(std::move(name));
    node->KeepAcrossScenes();
    return node->AddComponent<EngineCoroutineHelper>();
}

}  // namespace diorama
