// The report, the screenshot and the recording from outside: written whole
// or not at all, whatever the store holds, and a failure to write them is an
// error.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "run_binary.hpp"

namespace rl {
namespace {

namespace fs = std::filesystem;
using test::runRidgeline;
using test::TempDir;

// Text that is not UTF-8 cannot go into JSON as it is. The report must replace the bad bytes in
// values and keys alike, while the store keeps them.
TEST(Report, StoredTextThatIsNotUtf8IsEscapedInsteadOfStoppingTheGame) {
    TempDir io;
    const auto data = io / "data";
    // Creates the store and the two rows that the UPDATE statements change.
    ASSERT_EQ(runRidgeline({"--headless", "--frames", "1", "--data-dir", data.string()}, io).exitCode, 0);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        // "vehicle" and "stage" with bytes that are not UTF-8, and a key of
        // the same kind.
        ASSERT_EQ(sqlite3_exec(db,
                               "UPDATE prefs SET value = CAST(x'4a6565ff70' AS TEXT) WHERE key = 'vehicle';"
                               "UPDATE prefs SET value = CAST(x'c328' AS TEXT) WHERE key = 'stage';"
                               "INSERT INTO prefs VALUES (CAST(x'6bff' AS TEXT), 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the file's bytes are read and before the game opens it.
        sqlite3_close(db);
    }
    const std::string before = test::readFile(data / "prefs.sqlite3");
    for (const char* scene : {"MainMenu", "Gameplay"}) {
        auto r = runRidgeline({"--headless", "--frames", "30", "--scene", scene, "--data-dir", data.string(),
                               "--report", (io / "r.json").string()},
                              io);
        ASSERT_EQ(r.exitCode, 0) << scene << ": " << r.err;
        const auto j = test::readReport(io / "r.json");
        EXPECT_EQ(j["prefs"]["vehicle"], "Jee\xEF\xBF\xBDp") << "each bad byte reads as U+FFFD";
        // Only the byte at fault is replaced. c3 opens a two-byte character, but 28 cannot
        // continue one, so c3 turns into U+FFFD and 28 stays as "(".
        EXPECT_EQ(j["prefs"]["stage"], "\xEF\xBF\xBD(");
        EXPECT_EQ(j["prefs"]["k\xEF\xBF\xBD"], 1);
    }
    EXPECT_EQ(test::readFile(data / "prefs.sqlite3"), before) << "the stored bytes stay as they were";
}

// Two ways to fail for each of the three outputs: a folder that does not exist, and a target that
// is itself a folder.
TEST(Report, AReportScreenshotOrRecordingThatCannotBeWrittenIsAnErrorAndLeavesNoPartOfIt) {
    TempDir io;
    const auto data = io / "data";
    fs::create_directory(io / "out");
    // A folder sits where the file should go. Its parent exists and can be written to, so a
    // temporary file could be made there and left behind.
    fs::create_directory(io / "out" / "taken");
    struct Case {
        const char* option;
        fs::path target;
        const char* says;
    };
    for (const Case& c : {Case{"--report", io / "no-folder" / "r.json", "No such file"},
                          Case{"--report", io / "out" / "taken", "directory"},
                          Case{"--screenshot", io / "no-folder" / "s.png", "No such file"},
                          Case{"--screenshot", io / "out" / "taken", "directory"},
                          Case{"--record", io / "no-folder" / "r.rec", "No such file"},
                          Case{"--record", io / "out" / "taken", "directory"}}) {
        auto r =
            runRidgeline({"--headless", "--frames", "3", "--data-dir", data.string(), c.option, c.target.string()}, io);
        EXPECT_EQ(r.exitCode, 8) << c.option << " " << c.target;
        EXPECT_NE(r.err.find(c.target.string()), std::string::npos) << r.err;
        // The message has to give the system's own reason beside the path.
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(fs::is_directory(io / "out" / "taken"));
        // Counts what is in "out": 1 is the folder "taken" alone, so a forgotten temporary file
        // would make it 2.
        EXPECT_EQ(std::distance(fs::directory_iterator(io / "out"), fs::directory_iterator()), 1)
            << "no temporary file is left";
    }
}

}  // namespace
}  // namespace rl
