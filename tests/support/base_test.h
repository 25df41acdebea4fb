#pragma once

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/log.h"

namespace test {

/// The root of our fixtures. After the test, and after the members of derived fixtures have gone,
/// it resets the globals and fails if an object is left alive or an error was logged and not taken.
class BaseTest : public testing::Test {
protected:
    BaseTest();
    ~BaseTest() override;

    /// The texts of the errors, asserts and exceptions logged since the last call.
    std::vector<std::string> TakeErrors();

    /// Everything that was logged, of every kind.
    const std::vector<base::LogEntry>& Logged() const { return logged_; }

    /// An empty folder of this test's own, removed afterwards.
    const base::Path& TempFolder();

private:
    std::map<std::string, int> liveAtStart_ = base::LiveObjects();
    std::vector<base::LogEntry> logged_;
    std::size_t taken_ = 0;
    base::Path tempFolder_;
    base::Connection listening_;
};

}  // namespace test
