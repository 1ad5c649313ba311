/*
 * Checks how Repository fills the preferences store when its scene loads, and how it adds coins
 * afterwards. Each test prepares the store of a TestEngine, loads a scene holding the component,
 * and reads the result back from the same store. Values that must survive the fill therefore have
 * to be set before the load.
 */
#include <gtest/gtest.h>

#include "progress/repository.hpp"
#include "progress/store_keys.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

Repository& loadWithRepository(test::TestEngine& t) {
    Repository* repo = nullptr;
    t.load("S", [&](Scene& s) { repo = &s.addRoot("Repository").add<Repository>(); });
    return *repo;
}

TEST(Repository, FirstRunFillWritesEveryDefault) {
    test::TestEngine t;
    loadWithRepository(t);
    // The total of 26 is the 24 integers listed below plus the two strings, so an extra key fails
    // the test as well as a missing one.
    const PrefsStore& p = t.prefs;
    EXPECT_EQ(p.all().size(), 26u);
    struct Expect {
        const char* key;
        int value;
    };
    for (Expect e :
         {Expect{"sound", 1}, {"showAds", 1},   {"music", 1},  {"coins", 50000}, {"diamonds", 12}, {"boosters", 0},
          {"level", 1},       {"highscore", 0}, {"car1", 0},   {"car2", 0},      {"jeep", 1},      {"fwheel", 0},
          {"bike", 0},        {"hills", 1},     {"desert", 0}, {"road", 0},      {"moon", 0},      {"terrain", 0},
          {"rocky", 0},       {"snow", 0},      {"fuel", 0},   {"engine", 0},    {"wheel", 0},     {"ghost", 1}}) {
        // Many defaults are 0, so the key's presence is checked apart from its value.
        EXPECT_TRUE(p.HasKey(IntKey(e.key))) << e.key;
        EXPECT_EQ(p.GetInt(IntKey(e.key)), e.value) << e.key;
    }
    EXPECT_EQ(p.GetString(StringKey{"vehicle"}), "jeep");
    EXPECT_EQ(p.GetString(StringKey{"stage"}), "hills");
}

TEST(Repository, PresentKeysAreNeverTouchedWhateverTheirValue) {
    test::TestEngine t;
    t.prefs.SetInt(IntKey{"coins"}, 0);
    t.prefs.SetInt(IntKey{"level"}, 999);             // out of range, still kept
    t.prefs.SetString(StringKey{"vehicle"}, "tank");  // not an identifier, still kept
    t.prefs.SetString(StringKey{"fuel"}, "x");        // the wrong type counts as present
    loadWithRepository(t);
    EXPECT_EQ(t.prefs.GetInt(IntKey{"coins"}), 0);
    EXPECT_EQ(t.prefs.GetInt(IntKey{"level"}), 999);
    EXPECT_EQ(t.prefs.GetString(StringKey{"vehicle"}), "tank");
    EXPECT_EQ(t.prefs.GetString(StringKey{"fuel"}), "x");
    EXPECT_EQ(t.prefs.GetInt(IntKey{"diamonds"}), 12);
    // The text under fuel stands in for the integer, so the total stays at 26.
    EXPECT_EQ(t.prefs.all().size(), 26u);
}

TEST(Repository, FillRunsBeforeAnyOtherComponentBegins) {
    // A reader placed after the repository sees the defaults in its own onCreate.
    struct Reader : ComponentOf<Reader> {
        // Starts at a value that is not the default, so an onCreate that never ran would show.
        int coinsAtCreate = -1;
        void onCreate() override { coinsAtCreate = engine().prefs().GetInt(IntKey{"coins"}); }
    };
    test::TestEngine t;
    Reader* r = nullptr;
    t.load("S", [&](Scene& s) {
        s.addRoot("Repository").add<Repository>();
        r = &s.addRoot("reader").add<Reader>();
    });
    EXPECT_EQ(r->coinsAtCreate, 50000);
}

// The sum is held within the 32-bit range: kMax - 3 plus 5 would pass the top by 2 and ends at
// kMax. Inside the range nothing is cut off, so 100 less 250 leaves a balance of -150.
TEST(Repository, AcquireCoinAddsAnySignedAmountAndStopsAtTheLimits) {
    test::TestEngine t;
    Repository& repo = loadWithRepository(t);
    struct Case {
        int32_t start, amount, expected;
    };
    constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    for (Case c : {Case{100, 5, 105},
                   {100, 0, 100},
                   {100, -250, -150},
                   {0, -1, -1},
                   // At the top of the range a balance stays there instead of wrapping.
                   {kMax, 5110, kMax},
                   {kMax - 3, 5, kMax},
                   {kMax, kMax, kMax},
                   {kMax, -1, kMax - 1},
                   {kMin, -1, kMin},
                   {kMin + 2, -10, kMin},
                   {kMin, kMax, -1}}) {
        // Writing the balance straight to the store between calls works only because OnAcquireCoin
        // starts from the stored value each time.
        t.prefs.SetInt(IntKey{"coins"}, c.start);
        repo.OnAcquireCoin(c.amount);
        EXPECT_EQ(t.prefs.GetInt(IntKey{"coins"}), c.expected) << c.start << " + " << c.amount;
    }
}

}  // namespace
}  // namespace rl
