#pragma once

#include "host/peer/phone.h"

namespace host {

/// One file of services/. Defining it is enough: every new Phone calls `fill`, which adds the
/// topic's handlers to `phone.services` and its routes to `phone.pages`. They may keep the
/// reference. Topics are filled in no fixed order.
///
///     const Topic kWallet([](Phone& phone) {
///         phone.services.Serve("PurseService/fetchWalletInfo",
///                              [&](const Call&) { return phone.Sample("wallet"); });
///     });
class Topic {
public:
    explicit Topic(void (*fill)(Phone&));

    static void FillAll(Phone& phone);
};

}  // namespace host
