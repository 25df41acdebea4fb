/*
 * Checks that a group of kept files changes as a whole, even when a run dies partway through
 * writing it. The tests lay out by hand what a killed run leaves: new texts under ".json.new"
 * names and a "kept.journal" listing the files to be renamed. Read then stands for the next start,
 * and Names shows what the recovery left in the folder. The whole journal is the turning point:
 * before it exists the old texts count, and after it the new ones do.
 */
#include "host/peer/kept_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/base_test.h"

namespace host {
namespace {

/// A folder of kept files as a killed run leaves it, and what the next run reads from it.
class KeptFilesTest : public test::BaseTest {
protected:
    Path Folder() { return TempFolder() / "server"; }

    void Put(const std::string& name, const std::string& text) {
        create_directories(Folder());
        std::ofstream(Folder() / name, std::ios::binary) << text;
    }

    /// The texts of gifts, rooms and wallet that a new run reads; "-" for a file it has not.
    std::string Read() {
        // A new object for each call, so that each Read acts as a restart on whatever the folder
        // holds by then. Call Names after Read to see the folder as recovery leaves it.
        const KeptFiles kept(Folder());
        std::string texts;
        for (const char* name : {"gifts", "rooms", "wallet"}) {
            const auto file = kept.Find(name);
            // Each text is followed by a space, the last one too, so expected strings end in one:
            // "- r1 - " means that only rooms was found.
            texts += (file ? ReadFile(*file) : "-") + " ";
        }
        return texts;
    }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives entries in no specified order, so they are sorted to compare
        // with a fixed list.
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(KeptFilesTest, SeveralFilesAreReplacedAsOneWhereverARunIsKilled) {
    const std::string journal = R"(["gifts","rooms","wallet"])";
    struct Kill {
        const char* where;
        std::vector<std::pair<std::string, std::string>> left;
        const char* read;
    };
    // The first two kills come before "kept.journal" has its final name, so g1 r1 w1 stay, even
    // where all three new texts are complete. In the last two the journal is there: a listed file
    // that still has its ".new" is renamed, and one without it, such as gifts in the third case,
    // has already been replaced.
    for (const Kill& kill : std::vector<Kill>{
             {"while the new texts are written",
              {{"gifts.json.new", "g2"}, {"rooms.json.new", "r"}},
              "g1 r1 w1 "},
             {"while the journal is written",
              {{"gifts.json.new", "g2"},
               {"rooms.json.new", "r2"},
               {"wallet.json.new", "w2"},
               {"kept.journal.new", "[\"gif"}},
              "g1 r1 w1 "},
             {"between the renames",
              {{"gifts.json", "g2"},
               {"rooms.json.new", "r2"},
               {"wallet.json.new", "w2"},
               {"kept.journal", journal}},
              "g2 r2 w2 "},
             {"before the journal is removed",
              {{"gifts.json", "g2"},
               {"rooms.json", "r2"},
               {"wallet.json", "w2"},
               {"kept.journal", journal}},
              "g2 r2 w2 "},
         }) {
        SCOPED_TRACE(kill.where);
        std::filesystem::remove_all(Folder());
        Put("gifts.json", "g1");
        Put("rooms.json", "r1");
        Put("wallet.json", "w1");
        // A file that is not the server's own must survive each recovery, so it is expected in
        // Names below.
        Put("notes.txt", "mine");
        // Put truncates a file that exists, so a "gifts.json" in the list replaces the g1 written
        // above.
        for (const auto& [name, text] : kill.left) Put(name, text);

        EXPECT_EQ(Read(), kill.read);
        EXPECT_EQ(Names(), (std::vector<std::string>{"gifts.json", "notes.txt", "rooms.json",
                                                     "wallet.json"}));
        EXPECT_EQ(Read(), kill.read) << "a second restart changes nothing";
    }
}

TEST_F(KeptFilesTest, ANewFileLeftByAKillIsRemovedAndTheOldOneRead) {
    Put("rooms.json", "r1");
    Put("rooms.json.new", "{\"half");
    Put("contents.json.new", "");
    EXPECT_EQ(Read(), "- r1 - ");
    EXPECT_EQ(Names(), std::vector<std::string>{"rooms.json"});
}

TEST_F(KeptFilesTest, AJournalRenamesOnlyTheServersOwnFiles) {
    // A damaged journal that names files outside the folder, or that are no sample's.
    const Path outside = TempFolder() / "outside";
    create_directories(TempFolder());
    std::ofstream(outside) << "theirs";
    std::ofstream(Path(outside).concat(".json.new")) << "not ours";
    Put("rooms.json", "r1");
    Put("rooms.json.new", "r2");
    Put("kept.json.new", "k");
    // Only the last entry may take effect. "../outside" would reach the pair of files made above,
    // "rooms/../kept" leads by its path to "kept.json.new", and 7 is not even a string. The bad
    // entries must not stop "rooms" from being renamed.
    Put("kept.journal", R"(["../outside", "..", "", "rooms/../kept", "/tmp/x", 7, "rooms"])");
    EXPECT_EQ(Read(), "- r2 - ");
    EXPECT_EQ(Names(), std::vector<std::string>{"rooms.json"});
    EXPECT_EQ(ReadFile(outside), "theirs");
    EXPECT_EQ(ReadFile(Path(outside).concat(".json.new")), "not ours");

    KeptFiles kept(Folder());
    // One bad name fails the whole write: rooms is valid and comes first, yet it keeps r2.
    EXPECT_THROW(kept.Write({{"rooms", "r3"}, {"../outside", "x"}}), std::runtime_error);
    EXPECT_EQ(Read(), "- r2 - ");
}

TEST_F(KeptFilesTest, WritesAllOrNothing) {
    KeptFiles kept(Folder());
    kept.Write({{"gifts", "g1"}, {"rooms", "r1"}, {"wallet", "w1"}});
    EXPECT_EQ(Read(), "g1 r1 w1 ");
    EXPECT_EQ(Names(), (std::vector<std::string>{"gifts.json", "rooms.json", "wallet.json"}));

    // A file that cannot be written: what was kept stays, and nothing new is left behind.
    create_directories(Folder() / "wallet.json.new" / "in-the-way");
    EXPECT_THROW(kept.Write({{"gifts", "g2"}, {"rooms", "r2"}, {"wallet", "w2"}}),
                 std::runtime_error);
    // The obstacle is a folder with something in it, made by the test, so the test clears it
    // before it looks at what the failed write left.
    std::filesystem::remove_all(Folder() / "wallet.json.new");
    EXPECT_EQ(Read(), "g1 r1 w1 ");
    EXPECT_EQ(Names(), (std::vector<std::string>{"gifts.json", "rooms.json", "wallet.json"}));

    // A write replaces only the files it names; gifts and wallet keep their texts.
    kept.Write({{"rooms", "r3"}});
    EXPECT_EQ(Read(), "g1 r3 w1 ");
    // A phone that keeps nothing writes nothing.
    KeptFiles none{Path()};
    EXPECT_FALSE(none.Keeps());
    EXPECT_FALSE(none.Find("rooms"));
    none.Write({{"rooms", "r4"}});
    EXPECT_EQ(Read(), "g1 r3 w1 ");
}

}  // namespace
}  // namespace host
