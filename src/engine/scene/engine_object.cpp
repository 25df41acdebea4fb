/*
 * Numbers objects and ends their lives, either at once or through a shared list of due times. The
 * list holds weak references, so it keeps no object alive.
 */
#include "engine/scene/engine_object.h"

#include "base/global.h"
#include "base/log.h"
#include "base/snapshot.h"
#include "engine/platform/clock.h"

namespace engine {
namespace {

struct Lives {
    struct Doomed {
        Weak<EngineObject> object;
        float due;
    };

    int lastInstanceId = 0;
    std::vector<Doomed> doomed;
};

}  // namespace

EngineObject::EngineObject() : instanceId_(++Global<Lives>::Get().lastInstanceId) {}

void EngineObject::Destroy() {
    Destroy(0);
}

void EngineObject::Destroy(float delay) {
    if (!dying_) Global<Lives>::Get().doomed.push_back({this, Time::Now() + delay});
}

void EngineObject::DestroyNow() {
    // Set before the hooks run, so a nested call returns here, while Expire waits until the
    // teardown is over.
    if (std::exchange(dying_, true)) return;
    const Ref pin(this);
    Guarded([this] { TearDown(); });
    Expire();
}

void detail::DestroyDoomed() {
    auto& doomed = Global<Lives>::Get().doomed;
    const float now = Time::Now();

    // Destroy hooks doom more objects, and those go in this call too.
    for (bool more = !doomed.empty(); more;) {
        ScratchVector<Weak<EngineObject>> due;
        // Due entries are moved out before any is destroyed, because the hooks may append to this
        // very list.
        std::erase_if(doomed, [&](const Lives::Doomed& entry) {
            if (entry.due > now) return !entry.object;
            due.push_back(entry.object);
            return true;
        });
        for (const auto& object : due) {
            if (object) object->DestroyNow();
        }
        more = !due.empty();
    }
}

}  // namespace engine
