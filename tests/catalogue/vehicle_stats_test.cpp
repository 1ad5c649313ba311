// The shop's bars for speed, climbing and stability, measured from the tuning
// table: they follow the table's numbers, whatever the vehicles are called
// and however they are tuned.

#include "catalogue/vehicle_stats.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "catalogue/vehicles.hpp"

namespace rl {
namespace {

using Table = std::array<VehicleDef, kVehicles.size()>;

// The table passed in is also the range the vehicle is compared against, so a changed copy is
// scaled by its own extremes and not by those of kVehicles.
VehicleStats bars(const Table& table, size_t i) { return compareVehicle(table[i], table.data(), table.size()); }

TEST(VehicleStats, TheTableSpansFromTheLeastToTheMostOnEachBar) {
    const Table table = kVehicles;
    for (float VehicleStats::*bar : {&VehicleStats::speed, &VehicleStats::climbing, &VehicleStats::stability}) {
        // Both start outside the range the bars may take, so the first vehicle's bar replaces
        // them.
        float least = 2.0f, most = -1.0f;
        for (size_t i = 0; i < table.size(); ++i) {
            const float b = bars(table, i).*bar;
            EXPECT_GE(b, kLeastStat);
            EXPECT_LE(b, 1.0f);
            least = std::min(least, b);
            most = std::max(most, b);
        }
        // Staying within the bounds is not enough: on each bar some vehicle has to sit at the very
        // bottom and some vehicle at the very top.
        EXPECT_FLOAT_EQ(least, kLeastStat);
        EXPECT_FLOAT_EQ(most, 1.0f);
    }
}

TEST(VehicleStats, TheBarsRankTheVehiclesAsTheirNumbersDo) {
    // The fastest by top speed has the longest speed bar, and so on down.
    const Table table = kVehicles;
    // Each pair is visited in both orders, so ties are covered too: equal measures are less in
    // neither direction, and then the bars must be equal as well.
    for (size_t a = 0; a < table.size(); ++a)
        for (size_t b = 0; b < table.size(); ++b) {
            const VehicleStats ra = measureVehicle(table[a].tuning), rb = measureVehicle(table[b].tuning);
            const VehicleStats ba = bars(table, a), bb = bars(table, b);
            EXPECT_EQ(ra.speed < rb.speed, ba.speed < bb.speed) << table[a].id << " / " << table[b].id;
            EXPECT_EQ(ra.climbing < rb.climbing, ba.climbing < bb.climbing);
            EXPECT_EQ(ra.stability < rb.stability, ba.stability < bb.stability);
        }
    // Two vehicles that swap their tuning swap their bars.
    Table swapped = table;
    // A swap leaves the same set of tunings in the table, so the extremes stay put and only the
    // owners of the two bars change. Index 3 needs a table of at least four vehicles.
    std::swap(swapped[0].tuning, swapped[3].tuning);
    EXPECT_FLOAT_EQ(bars(swapped, 0).stability, bars(table, 3).stability);
    EXPECT_FLOAT_EQ(bars(swapped, 3).climbing, bars(table, 0).climbing);
}

struct Retune {
    const char* what;
    std::function<void(VehicleTuning&)> change;
    int speed, climbing, stability;  // which way each measure moves: -1, 0, +1
};

class Retuned : public ::testing::TestWithParam<Retune> {};

TEST_P(Retuned, EachMeasureMovesWithItsOwnNumbers) {
    const Retune r = GetParam();
    for (const VehicleDef& v : kVehicles) {
        // A copy, so every vehicle is changed from its own catalogue numbers.
        VehicleTuning t = v.tuning;
        r.change(t);
        const VehicleStats before = measureVehicle(v.tuning), after = measureVehicle(t);
        // Changes within one part in ten thousand count as none, which absorbs float rounding:
        // from 10, 10.0005 gives 0 and 10.002 gives 1. This needs positive measures, since at -10
        // an unchanged value would count as a rise.
        auto way = [](float a, float b) { return b > a * 1.0001f ? 1 : b < a * 0.9999f ? -1 : 0; };
        EXPECT_EQ(way(before.speed, after.speed), r.speed) << r.what << " on " << v.id;
        EXPECT_EQ(way(before.climbing, after.climbing), r.climbing) << r.what << " on " << v.id;
        EXPECT_EQ(way(before.stability, after.stability), r.stability) << r.what << " on " << v.id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Retuned,
    ::testing::Values(Retune{"a higher top speed", [](VehicleTuning& t) { t.maxVelocity += 3; }, 1, 0, 0},
                      Retune{"grippier tyres", [](VehicleTuning& t) { t.wheelFriction += 0.3f; }, 0, 1, 0},
                      Retune{"more drive", [](VehicleTuning& t) { t.speed *= 1.5f; }, 0, 1, -1},
                      Retune{"a heavier body", [](VehicleTuning& t) { t.bodyMass *= 1.5f; }, 0, -1, 1},
                      Retune{"wheels further apart",
                             [](VehicleTuning& t) {
                                 // Equal and opposite shifts widen the wheelbase by 0.4 while the
                                 // midpoint between the wheels stays where it was.
                                 t.frontWheel.x += 0.2f;
                                 t.backWheel.x -= 0.2f;
                             },
                             0, 0, 1},
                      Retune{"a taller build", [](VehicleTuning& t) { t.crashSensor.y += 0.3f; }, 0, 0, -1}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, and each must be
        // unique: "more drive" becomes "more_drive".
        std::string n = info.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

}  // namespace
}  // namespace rl
