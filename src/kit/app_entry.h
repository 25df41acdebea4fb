#pragma once

#include "base/event.h"

namespace diorama {

/// The app's tick lists, which the cold-start pipeline runs once it has started.
///
/// A callback runs once for each time it was registered, in that order, and what it throws is
/// dropped. A change made during a run counts from the next run.
class AppEntry {
public:
    static void RegisterUpdate(Action<> callback) { Get().updates_ += std::move(callback); }
    static void RegisterLateUpdate(Action<> callback) { Get().lateUpdates_ += std::move(callback); }
    static void RegisterFixedUpdate(Action<> callback) {
        Get().fixedUpdates_ += std::move(callback);
    }
    static void RegisterLateFixedUpdate(Action<> callback) {
        Get().lateFixedUpdates_ += std::move(callback);
    }

    /// Each removes the first registration of an equal callback.
    static void UnRegisterUpdate(const Action<>& callback) { Get().updates_.RemoveFirst(callback); }
    static void UnRegisterLateUpdate(const Action<>& callback) {
        Get().lateUpdates_.RemoveFirst(callback);
    }
    static void UnRegisterFixedUpdate(const Action<>& callback) {
        Get().fixedUpdates_.RemoveFirst(callback);
    }
    static void UnRegisterLateFixedUpdate(const Action<>& callback) {
        Get().lateFixedUpdates_.RemoveFirst(callback);
    }

    static void Update();
    static void LateUpdate();

    /// Runs both fixed lists. The pipeline does not call it.
    static void FixedUpdate();

    /// Asks the host to end the app.
    static void Quit();

private:
    static AppEntry& Get();

    DelegateList<void()> updates_;
    DelegateList<void()> lateUpdates_;
    DelegateList<void()> fixedUpdates_;
    DelegateList<void()> lateFixedUpdates_;
};

}  // namespace diorama
