#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace rl {
namespace {

// Callers skip building a diagnostic line when `listening()` is false, so it
// must be true exactly when the line would land somewhere.
TEST(Log, ListensOnlyWhenADiagnosticLineWouldLandSomewhere) {
    struct Case {
        const char* what;
        bool toStderr, verbose, file, capture;
        bool listening;
    };
    const Case cases[] = {
        {"a normal run", true, false, false, false, false},
        {"--verbose", true, true, false, false, true},
        {"--verbose with stderr off", false, true, false, false, false},
        {"--log FILE", true, false, true, false, true},
        {"a test capturing lines", false, false, false, true, true},
    };
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "ridgeline-log-test.log";
    for (const Case& c : cases) {
        Log log(c.toStderr);
        log.setVerbose(c.verbose);
        log.setCapture(c.capture);
        std::string why;
        if (c.file) {
            ASSERT_TRUE(log.openFile(file, why)) << why;
        }
        EXPECT_EQ(log.listening(), c.listening) << c.what;
        log.line("a line");
        EXPECT_EQ(log.captured().size(), c.capture ? 1u : 0u) << c.what;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace rl
