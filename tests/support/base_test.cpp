/*
 * Listens to the log for the length of a test, keeps every entry, and checks at the end for
 * untaken errors and objects still alive.
 */
#include "support/base_test.h"

#include <cstdlib>

#include "base/global.h"

namespace test {

// listening_ is declared last, so it is destroyed first, while logged_ can still receive entries.
BaseTest::BaseTest()
    : listening_(base::Log::Written().Connect(
          [this](const base::LogEntry& entry) { logged_.push_back(entry); })) {}

BaseTest::~BaseTest() {
    // Globals go first: what they hold would otherwise count as left alive, and errors logged by
    // the reset are still caught below.
    base::ResetGlobals();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "errors that the test did not expect";
    EXPECT_EQ(base::LiveObjects(), liveAtStart_) << "objects that were not given back";
    if (!tempFolder_.empty()) std::filesystem::remove_all(tempFolder_);
}

std::vector<std::string> BaseTest::TakeErrors() {
    std::vector<std::string> errors;
    for (; taken_ < logged_.size(); ++taken_) {
        if (logged_[taken_].kind >= base::LogKind::Error) errors.push_back(logged_[taken_].text);
    }
    return errors;
}

const base::Path& BaseTest::TempFolder() {
    if (tempFolder_.empty()) {
        std::string pattern = std::filesystem::temp_directory_path() / "diorama-test-XXXXXX";
        // mkdtemp writes the real name over the X's in place.
        if (!mkdtemp(pattern.data())) throw base::Error("cannot make {}", pattern);
        tempFolder_ = pattern;
    }
    return tempFolder_;
}

}  // namespace test
