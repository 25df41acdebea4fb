#pragma once

#include <atomic>
#include <thread>

namespace diorama {

/// Who may call the library now, asked first by every call of the C interface so that a call
/// that is refused touches nothing: the thread that owns the run, or any thread while none does
/// (before a start, after a stop, or once the context is lost). Of the calls let through, one at a
/// time gets in; one that comes while another is under way is a callback's, as any other thread
/// was refused before. Any thread may use it at any time.
class CallGate {
public:
    /// Whether the calling thread may call now.
    bool MayCall() const {
        const std::thread::id owner = owner_.load(std::memory_order_acquire);
        return owner == std::thread::id() || owner == std::this_thread::get_id();
    }

    /// Whether no other call is under way; if so, this one is, until Leave.
    bool Enter() { return !inside_.exchange(true, std::memory_order_acq_rel); }
    void Leave() { inside_.store(false, std::memory_order_release); }

    /// Gives the run to the calling thread, or to none.
    void Own() { owner_.store(std::this_thread::get_id(), std::memory_order_release); }
    void Release() { owner_.store(std::thread::id(), std::memory_order_release); }

private:
    std::atomic<std::thread::id> owner_{};
    std::atomic<bool> inside_ = false;
};

}  // namespace diorama
