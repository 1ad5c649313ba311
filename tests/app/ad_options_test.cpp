// --ad-fill and --ad-load-seconds choose which house ads a player meets: the
// offer after an empty tank is accepted and what shows is read from the report.

#include <gtest/gtest.h>

#include "ads/house_ads.hpp"
#include "run_binary.hpp"

namespace rl {
namespace {

// Rocking on the flat ground at the start, forward and back, runs the tank dry
// away from any fuel can; at frame 1500 the low-fuel offer is up and accepted.
std::string dryAndAccept() {
    std::string script;
    const char* pedals[] = {"accelerator", "brake"};
    for (int f = 0, i = 0; f < 1200; f += 75, ++i)
        script += std::to_string(f) + " hold " + pedals[i % 2] + "\n" + std::to_string(f + 75) + " release " +
                  pedals[i % 2] + "\n";
    return script + "1500 click OnWatchYes\n";
}

bool showing(const nlohmann::json& report, const std::string& prefix) {
    for (const auto& s : report["showing"])
        if (s["path"].get<std::string>().rfind(prefix, 0) == 0) return true;
    return false;
}

struct AdCase {
    const char* name;
    std::vector<std::string> args;
    bool adShows;        // a full-screen ad covers the game after the press
    bool grantedAtOnce;  // the interstitial stands in: the rescue is granted on the spot
};

class AdFill : public ::testing::TestWithParam<AdCase> {};

TEST_P(AdFill, DecidesWhatTheOfferLeadsTo) {
    const AdCase& c = GetParam();
    test::TempDir dir;
    test::writeFile(dir / "run.txt", dryAndAccept());
    std::vector<std::string> args{"--headless",
                                  "--data-dir",
                                  (dir / "data").string(),
                                  "--scene",
                                  "Gameplay",
                                  "--seed",
                                  "7",
                                  "--frames",
                                  "1510",
                                  "--script",
                                  (dir / "run.txt").string(),
                                  "--report",
                                  (dir / "report.json").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = test::runRidgeline(args, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto report = test::readReport(dir / "report.json");
    EXPECT_EQ(showing(report, HouseAdService::kOverlayName), c.adShows);
    EXPECT_EQ(report["run"]["showedRewardedAd"].get<bool>(), c.grantedAtOnce);
    // The stop put the death panel up under the offer; only a rescue takes it down.
    EXPECT_EQ(showing(report, "HUD/DeathPanel"), !c.grantedAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdFill,
                         ::testing::Values(AdCase{"DefaultIsARewardedAd", {}, true, false},
                                           AdCase{"AllIsARewardedAd", {"--ad-fill", "all"}, true, false},
                                           AdCase{"InterstitialStandsIn", {"--ad-fill", "interstitial"}, true, true},
                                           AdCase{"NoneEndsTheRun", {"--ad-fill", "none"}, false, false},
                                           AdCase{"NotLoadedYetEndsTheRun", {"--ad-load-seconds", "60"}, false, false},
                                           AdCase{"LoadedAtOnce", {"--ad-load-seconds", "0"}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdFill, BadValuesAreUsageErrors) {
    test::TempDir dir;
    for (std::vector<std::string> bad : {std::vector<std::string>{"--ad-fill", "some"},
                                         {"--ad-load-seconds", "-1"},
                                         {"--ad-load-seconds", "nan"},
                                         {"--ad-load-seconds", "inf"},
                                         {"--ad-load-seconds", "soon"}}) {
        const auto r = test::runRidgeline(bad, dir);
        EXPECT_EQ(r.exitCode, 2) << bad[0] << " " << bad[1];
        EXPECT_NE(r.err.find(bad[0]), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace rl
