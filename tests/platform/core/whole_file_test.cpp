/*
 * Checks writeWholeFile in a scratch folder. A write that succeeds replaces the old content
 * completely; one that fails leaves the disk as it was and puts the reason in the string passed to
 * it. Both tests end with onlyEntry, which fails if a helper file remains beside the target.
 */
#include "platform/core/whole_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "run_binary.hpp"

namespace rl {
namespace {

namespace fs = std::filesystem;

// Nothing but the target may be left in its folder, whatever happened.
bool onlyEntry(const fs::path& dir, const std::string& name) {
    int n = 0;
    bool found = false;
    // The listing does not descend, so a folder counts as one entry whatever it holds; an empty
    // folder gives n = 0 and fails.
    for (const auto& e : fs::directory_iterator(dir)) {
        ++n;
        found = found || e.path().filename() == name;
    }
    return n == 1 && found;
}

TEST(WholeFile, ReplacesTheFileWithTheNewBytes) {
    test::TempDir dir;
    std::string why;
    ASSERT_TRUE(writeWholeFile(dir / "a.json", "old", why)) << why;
    ASSERT_TRUE(writeWholeFile(dir / "a.json", std::string(100000, 'x'), why)) << why;
    EXPECT_EQ(test::readFile(dir / "a.json"), std::string(100000, 'x'));
    EXPECT_TRUE(onlyEntry(dir.path, "a.json"));
}

TEST(WholeFile, AFailedWriteLeavesWhatWasThereAndSaysWhy) {
    test::TempDir dir;
    struct Case {
        const char* what;
        fs::path target;
        const char* says;
    };
    fs::create_directory(dir / "folder");
    test::writeFile(dir / "folder" / "keep.txt", "kept");
    // One target has no parent folder, the other is itself a folder with a file in it, so neither
    // can be replaced.
    for (const Case& c : {Case{"missing folder", dir / "no" / "r.json", "No such file"},
                          Case{"a folder in the way", dir / "folder", "directory"}}) {
        std::string why;
        EXPECT_FALSE(writeWholeFile(c.target, "new", why)) << c.what;
        EXPECT_NE(why.find(c.target.string()), std::string::npos) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    EXPECT_EQ(test::readFile(dir / "folder" / "keep.txt"), "kept");
    EXPECT_TRUE(onlyEntry(dir.path, "folder")) << "no temporary file is left behind";
}

}  // namespace
}  // namespace rl
