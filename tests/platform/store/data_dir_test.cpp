/*
 * Checks how the data folder is chosen and made ready. The choice falls from the command line
 * value through RIDGELINE_DATA_DIR and XDG_DATA_HOME to HOME, and the table runs each row with its
 * own values for the three variables. Preparing a folder gives back an empty string on success and
 * a one-line message naming the path on failure.
 */
#include "platform/store/data_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run_binary.hpp"

namespace fs = std::filesystem;

namespace rl {
namespace {

// Sets environment variables for a test and puts them back after it.
class EnvGuard {
public:
    explicit EnvGuard(std::vector<std::string> names) {
        for (auto& n : names) {
            const char* v = std::getenv(n.c_str());
            // Copies the text, as a later setenv may invalidate what getenv returned; nullopt
            // keeps unset apart from set but empty.
            saved_.emplace_back(n, v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    ~EnvGuard() {
        for (auto& [n, v] : saved_) {
            if (v)
                setenv(n.c_str(), v->c_str(), 1);
            else
                unsetenv(n.c_str());
        }
    }
    // Null unsets the variable. Nothing is recorded here, so only names given to a live guard are
    // put back.
    static void set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct DirCase {
    const char* cli;
    const char* ridgeline;  // RIDGELINE_DATA_DIR, null for unset
    const char* xdg;        // XDG_DATA_HOME
    const char* home;       // HOME
    const char* expected;
};

TEST(DataDir, ResolvePrecedence) {
    const DirCase cases[] = {
        {"/cli", "/env", "/xdg", "/home/p", "/cli"},
        {"rel/cli", "/env", "/xdg", "/home/p", "rel/cli"},
        {"", "/env", "/xdg", "/home/p", "/env"},
        {"", "", "/xdg", "/home/p", "/xdg/ridgeline"},
        {"", nullptr, "/xdg", "/home/p", "/xdg/ridgeline"},
        {"", nullptr, "", "/home/p", "/home/p/.local/share/ridgeline"},
        {"", nullptr, nullptr, "/home/p", "/home/p/.local/share/ridgeline"},
        // A relative XDG_DATA_HOME is invalid under the XDG rules.
        {"", nullptr, "xdg", "/home/p", "/home/p/.local/share/ridgeline"},
    };
    EnvGuard guard({"RIDGELINE_DATA_DIR", "XDG_DATA_HOME", "HOME"});
    for (const auto& c : cases) {
        // Sets all three for each row, null included, or a value from the row before would carry
        // over.
        EnvGuard::set("RIDGELINE_DATA_DIR", c.ridgeline);
        EnvGuard::set("XDG_DATA_HOME", c.xdg);
        EnvGuard::set("HOME", c.home);
        EXPECT_EQ(resolveDataDir(c.cli), fs::path(c.expected))
            << "cli=" << c.cli << " env=" << (c.ridgeline ? c.ridgeline : "(unset)")
            << " xdg=" << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataDir, PrepareCreatesMissingFolders) {
    test::TempDir dir;
    const fs::path nested = dir.path / "a" / "b";
    EXPECT_EQ(prepareDataDir(nested), "");
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(fs::is_empty(nested));
    // A folder that already exists is accepted, so preparing can be repeated.
    EXPECT_EQ(prepareDataDir(nested), "");
}

TEST(DataDir, PrepareNamesAnUnusableFolder) {
    test::TempDir dir;
    const fs::path file = dir.path / "plain-file";
    test::writeFile(file, "x");
    // Two ways to fail: a plain file as the parent of the wanted folder, and a plain file in its
    // place.
    for (const fs::path& bad : {file / "sub", file}) {
        const std::string msg = prepareDataDir(bad);
        EXPECT_NE(msg.find(bad.string()), std::string::npos) << msg;
        EXPECT_NE(msg.find("Not a directory"), std::string::npos) << msg;
        EXPECT_EQ(msg.find('\n'), std::string::npos) << msg;
    }
    // The file in the way is neither replaced nor emptied.
    EXPECT_EQ(test::readFile(file), "x");
}

}  // namespace
}  // namespace rl
