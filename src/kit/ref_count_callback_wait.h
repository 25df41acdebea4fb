#pragma once

#include <atomic>
#include <cstdint>

#include "base/date_time.h"
#include "kit/callback_wait.h"

namespace diorama {

/// Something shared by counted references.
class IRefCount {
public:
    virtual ~IRefCount() = default;

    virtual void Reference() = 0;
    /// Gives a reference back. `hardMode` is true when the release comes from a handle that was
    /// destroyed without being disposed.
    virtual void Release(bool hardMode) = 0;
};

/// The base of loads that are shared through reference counts and awaited like completions. The
/// count may be taken and given back on any thread; everything else is the calling thread's, as
/// with every completion. Subclasses say when the load is done and whether it went well.
class RefCountCallbackWait : public CallbackWait, public IRefCount {
public:
    void Reference() override;
    /// At 0 or below, notes the time as LastUnlock.
    void Release(bool hardMode) override;

    /// While references are held.
    bool Locked() const { return RefCount() > 0; }
    std::int32_t RefCount() const { return refCount_.load(); }

    /// When the count last dropped to 0 or below, on the local wall clock; the epoch until then.
    DateTime LastUnlock() const;

private:
    std::atomic<std::int32_t> refCount_ = 0;
    // Unix milliseconds. A release may come from any thread, where only the machine's own clock
    // can be read.
    std::atomic<std::int64_t> lastUnlock_ = 0;
};

}  // namespace diorama
