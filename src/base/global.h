#pragma once

#include "base/namespaces.h"

namespace base {

/// Has `undo` called once, by the next ResetGlobals.
void AtReset(void (*undo)());

/// Undoes every global, newest first, so that a stopped library starts again from nothing.
void ResetGlobals();

/// The one `T` of this run of the library: made on first use and freed by ResetGlobals. All
/// process-wide mutable state lives in these, never in plain statics. Main thread only.
template <class T>
class Global {
public:
    static T& Get() {
        if (!instance_) [[unlikely]]
            Make();
        return *instance_;
    }

    /// Null unless it has been made: for destructors, which must not bring it back.
    static T* Peek() { return instance_; }

private:
    static void Make() {
        instance_ = new T();
        AtReset([] {
            T* dying = instance_;
            instance_ = nullptr;
            delete dying;
        });
    }

    static inline T* instance_ = nullptr;
};

}  // namespace base
