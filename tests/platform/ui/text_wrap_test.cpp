// Wrapping a label into its box: lines between words at the label's own size,
// smaller only when the lines do not fit.

#include "platform/ui/text_wrap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rl {
namespace {

// A font whose every character is 0.6 of its pixel size wide, with lines 1.2
// of it apart.
float widthOf(const std::string& s, int px) { return static_cast<float>(s.size()) * 0.6f * static_cast<float>(px); }
float skipOf(int px) { return 1.2f * static_cast<float>(px); }

struct Case {
    const char* what;
    const char* text;
    int px;
    float boxW, boxH;
    std::vector<std::string> lines;
    int wantPx;
};

class Wrapping : public ::testing::TestWithParam<Case> {};

TEST_P(Wrapping, BreaksBetweenWordsAndShrinksOnlyWhenItMust) {
    const Case c = GetParam();
    const WrappedText w = wrapToBox(c.text, c.px, c.boxW, c.boxH, widthOf, skipOf);
    EXPECT_EQ(w.lines, c.lines) << c.what;
    EXPECT_EQ(w.pixelSize, c.wantPx) << c.what;
    for (const std::string& l : w.lines) EXPECT_LE(widthOf(l, w.pixelSize), c.boxW) << c.what << ": " << l;
    EXPECT_LE(skipOf(w.pixelSize) * static_cast<float>(w.lines.size()), c.boxH) << c.what;
}

// At 10 px a character is 6 px wide and a line 12 px high.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    ::testing::Values(
        Case{"fits on one line", "BUY THE MOON", 10, 120, 40, {"BUY THE MOON"}, 10},
        Case{"two lines at full size",
             "WOULD YOU LIKE TO BUY THE MOON",
             10,
             120,
             40,
             {"WOULD YOU LIKE TO", "BUY THE MOON"},
             10},
        Case{"three lines at full size",
             "WOULD YOU LIKE TO PURCHASE THIS POWERFUL FOUR WHEELER",
             10,
             150,
             40,
             {"WOULD YOU LIKE TO", "PURCHASE THIS POWERFUL", "FOUR WHEELER"},
             10},
        Case{"shrinks when the lines are too many for the box",
             "ONE TWO THREE FOUR FIVE SIX",
             10,
             60,
             30,
             {"ONE TWO", "THREE FOUR", "FIVE SIX"},
             8},
        Case{"a closing line break adds no line", "DEATH\n", 10, 120, 20, {"DEATH"}, 10},
        Case{"its own line breaks stay", "LEVEL 3\nREACH 600M", 10, 120, 40, {"LEVEL 3", "REACH 600M"}, 10},
        Case{"a word wider than the box shrinks to fit", "INSUFFICIENT", 10, 60, 40, {"INSUFFICIENT"}, 8},
        Case{"spaces run together", "A   B", 10, 120, 20, {"A B"}, 10}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

}  // namespace
}  // namespace rl
