#include "kit/main_thread_caller.h"

#include "base/global.h"
#include "kit/action_inbox.h"

namespace diorama {
namespace {

/// Not a Global, which only the main thread may make.
ActionInbox& Callers() {
    static ActionInbox inbox;
    return inbox;
}

/// Keeps the callbacks of one run of the library from reaching the next.
struct ClearAtReset {
    ~ClearAtReset() { Callers().Clear(); }
};

}  // namespace

void MainThreadCaller::Put(std::function<void()> callback) {
    Callers().Put(std::move(callback));
}

void MainThreadCaller::Update() {
    Global<ClearAtReset>::Get();
    Callers().RunBatch();
}

}  // namespace diorama
