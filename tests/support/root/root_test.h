#pragma once

#include "services/root/my_app.h"
#include "support/pack/sample_pack.h"

namespace test {

/// Builds the root object with the abilities of src/services/root, and the quality tier at its
/// default. There is no cold start. Others are added by `MyApp::Root()->AddAbility<T>()`.
void BuildServiceRoot();

/// Any fixture that has a running engine, with the sample pack mounted and that root built.
template <class Fixture>
class WithRoot : public WithSamplePack<Fixture> {
protected:
    WithRoot() { BuildServiceRoot(); }
};

using RootTest = WithRoot<HostTest>;

}  // namespace test
