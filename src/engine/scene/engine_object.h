#pragma once

#include <string>

#include "base/ref.h"

namespace engine {

/// The base of nodes, components and assets: a name, an id, and a life that can be ended. Once it
/// has been, references to the object test false, though it stays readable while any is held.
class EngineObject : public Object {
public:
    EngineObject();

    virtual const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    /// Never 0, and never that of another object of this run.
    int InstanceId() const { return instanceId_; }

    /// Destroys the object once this frame's updates are over, before it could be drawn again.
    void Destroy();

    /// As above, after `delay` seconds of scaled time.
    void Destroy(float delay);

    /// Destroys it inside this call. Destroying twice, even from the object's own hook, is
    /// harmless.
    void DestroyNow();

    bool Destroyed() const { return Expired(); }

protected:
    /// True from the start of the teardown on.
    bool Dying() const { return dying_; }

    std::string name_;  ///< For the FIELDS of an asset whose file names it.

private:
    /// Lets go of all that the object holds. It does not run for one that is merely freed.
    virtual void TearDown() {}

    int instanceId_;
    bool dying_ = false;
};

namespace detail {

/// Carries out the calls of Destroy that are due.
void DestroyDoomed();

}  // namespace detail
}  // namespace engine
