/*
 * Runs the shared tick lists, guarding each callback separately so that one that throws does not
 * stop those after it.
 */
#include "kit/app_entry.h"

#include "base/global.h"
#include "engine/platform/platform.h"
#include "kit/auto_try_catch.h"

namespace diorama {
namespace {

void InvokeActions(const DelegateList<void()>& list) {
    for (const Action<>& action : list.Listeners()) AutoTryCatch::TryCatchFuncation(action);
}

}  // namespace

AppEntry& AppEntry::Get() {
    return Global<AppEntry>::Get();
}

void AppEntry::Update() {
    InvokeActions(Get().updates_);
}

void AppEntry::LateUpdate() {
    InvokeActions(Get().lateUpdates_);
}

// The late list starts only when the whole fixed list is done.
void AppEntry::FixedUpdate() {
    InvokeActions(Get().fixedUpdates_);
    InvokeActions(Get().lateFixedUpdates_);
}

// Only sets a flag, so the caller carries on.
void AppEntry::Quit() {
    engine::Platform::Get().quitRequested = true;
}

}  // namespace diorama
