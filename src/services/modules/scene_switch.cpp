/*
 * Changes modules with a coroutine and a completion handler. The coroutine pauses the old module,
 * prepares the new one, loads its scene and, a frame later, tells the old one that its scene is
 * gone. The handler then broadcasts the scene change and resumes the new module, or logs the
 * coroutine's error, and calls Callback after either.
 */
#include "services/modules/scene_switch.h"

#include "base/log.h"
#include "engine/platform/heap_trim.h"
#include "kit/global_task.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/modules/scene_facade.h"

namespace diorama {
namespace {

// Taken by value, because the coroutine goes on after Start has returned and must own both
// entries.
Routine UnloadLastScene(SceneSwitch change) {
    const std::string& sceneName = change.ToModuleEntry->SceneName();
    RunModuleHook(*change.FromModuleEntry, &BaseModuleEntry::OnPause);
    RunModuleHook(*change.ToModuleEntry, &BaseModuleEntry::OnWillResume);
    SceneFacade::LoadSceneAsyc(sceneName, engine::LoadMode::Single)->WaitForAsyncComplete();
    co_yield WaitForNextFrame{};

    RunModuleHook(*change.FromModuleEntry, &BaseModuleEntry::OnSceneUnload);
    // OnExit is for Pop alone; after Push or Switch the old module is only paused.
    if (change.SwitchType == SwitchSceneType::Pop) {
        RunModuleHook(*change.FromModuleEntry, &BaseModuleEntry::OnExit);
        // What the closed scene freed goes back to the system, not only to the heap.
        engine::TrimHeap();
    }
    // If no scene has that name, the routine still ends without an error and the new module is
    // resumed.
    if (const auto scene = engine::Scene::Find(sceneName)) {
        scene->MakeActive();
        Messenger::Broadcast(MsgType::InnerSceneLoadComplete, change.Command);
    }
}

void LoadTargetScene(const SceneSwitch& change) {
    Messenger::Broadcast(MsgType::SceneChange, "HideAll");
    Messenger::Broadcast(MsgType::SceneChange, change.ToModuleEntry->SceneName());
    // OnEnter is for Push alone, while OnResume below follows every type of switch.
    if (change.SwitchType == SwitchSceneType::Push) {
        RunModuleHook(*change.ToModuleEntry, &BaseModuleEntry::OnEnter);
    }
    RunModuleHook(*change.ToModuleEntry, &BaseModuleEntry::OnResume);
}

}  // namespace

void SceneSwitch::Start() const {
    GlobalTask::StartSafeCoroutine(UnloadLastScene(*this),
                                   [change = *this](const std::exception_ptr& error) {
                                       if (error) {
                                           Log::Exception(error);
                                       } else {
                                           LoadTargetScene(change);
                                       }
                                       change.Callback();
                                   });
}

}  // namespace diorama
