#include "base/global.h"

#include <vector>

#include "base/task.h"

namespace base {
namespace {

// Never freed, so that what is still registered when the process exits stays reachable.
std::vector<void (*)()>& Undos() {
    static auto& undos = *new std::vector<void (*)()>;
    return undos;
}

}  // namespace

void AtReset(void (*undo)()) {
    Undos().push_back(undo);
}

void ResetGlobals() {
    // Suspended coroutines go first, while the globals that their locals rely on are still there.
    detail::TaskState::AbandonAll();
    while (!Undos().empty()) {
        const auto undo = Undos().back();
        Undos().pop_back();
        undo();
        detail::TaskState::AbandonAll();
    }
}

}  // namespace base
