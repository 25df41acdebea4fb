#pragma once

#include "support/host/host_test.h"

namespace test {

/// The folder in which the build has made the sample pack.
base::Path SamplePackFolder();

/// Has the running engine, and those that `options` start later, ship with the pack in `folder`.
/// Call it before anything is loaded. The packages are not brought up.
void ShipPack(engine::StartOptions& options, const base::Path& folder = SamplePackFolder());

/// Ships the sample pack, brings up its packages with no server, and loads the tables.
void MountSamplePack(engine::StartOptions& options);

/// Any fixture that has a running engine, with the sample pack mounted.
template <class Fixture>
class WithSamplePack : public Fixture {
protected:
    WithSamplePack() { MountSamplePack(this->options); }
};

using SamplePackTest = WithSamplePack<HostTest>;

}  // namespace test
