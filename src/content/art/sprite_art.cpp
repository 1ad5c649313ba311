/*
 * Keeps one table that pairs each picture name with the function drawing it, and serves both the
 * list of names and the registration of sprites from it. The table is put together on first use
 * from a fixed list plus the backdrops, stage thumbnails and vehicle views of other modules, and
 * stays constant afterwards. Because both public functions walk the same table, a picture added to
 * it reaches the name list and the library without further edits.
 */
#include "content/art/sprite_art.hpp"

#include <utility>

#include "content/art/art_kit.hpp"
#include "content/art/backgrounds.hpp"
#include "content/art/controls.hpp"
#include "content/art/gauges.hpp"
#include "content/art/icons.hpp"
#include "content/art/lettering.hpp"
#include "content/art/pickups.hpp"
#include "content/art/props.hpp"
#include "content/art/stage_backdrops.hpp"
#include "content/art/stage_thumbs.hpp"
#include "content/art/vehicles.hpp"
#include "platform/render/sprite_library.hpp"

namespace rl {

namespace {

using namespace art;

// Every picture by name, in the order of gameSpriteNames().
const std::vector<NamedArt>& entries() {
    // Built by the lambda on the first call and kept for the life of the program, so the reference
    // handed out stays valid.
    static const std::vector<NamedArt> all = [] {
        std::vector<NamedArt> e{
            {"coin", drawCoin},
            {"diamond", drawDiamond},
            {"fuel_can", drawFuelCan},
            {"lock", drawLock},
            {"star", drawStar},
            {"trophy", drawTrophy},
            {"pause", drawPause},
            {"play", drawPlay},
            {"settings", drawSettings},
            {"sound_on", drawSoundOn},
            {"sound_off", drawSoundOff},
            {"music_on", drawMusicOn},
            {"music_off", drawMusicOff},
            {"arrow_left", drawArrowLeft},
            {"arrow_right", drawArrowRight},
            {"close", drawClose},
            {"replay", drawReplay},
            {"home", drawHome},
            {"check", drawCheck},
            {"turn_phone", drawTurnPhone},
            {"booster_flame", drawBoosterFlame},
            {"button", [](PixelImage& i) { drawButton(i, kOrange, kOrangeDeep, false); }},
            {"button_pressed", [](PixelImage& i) { drawButton(i, kOrange, kOrangeDeep, true); }},
            {"button_green", [](PixelImage& i) { drawButton(i, kGreen, kGreenDeep, false); }},
            {"button_blue", [](PixelImage& i) { drawButton(i, kBlue, kBlueDeep, false); }},
            {"button_red", [](PixelImage& i) { drawButton(i, kRed, kRedDeep, false); }},
            {"round_button", [](PixelImage& i) { drawRoundButton(i, kBlue, kBlueDeep); }},
            {"round_button_green", [](PixelImage& i) { drawRoundButton(i, kGreen, kGreenDeep); }},
            {"round_button_red", [](PixelImage& i) { drawRoundButton(i, kRed, kRedDeep); }},
            {"pedal_gas", [](PixelImage& i) { drawPedal(i, true); }},
            {"pedal_brake", [](PixelImage& i) { drawPedal(i, false); }},
            {"card_shade", drawCardShade},
            {"card_frame", drawCardFrame},
            {"fuel_gauge", drawFuelGauge},
            {"fuel_gauge_fill", drawFuelGaugeFill},
            {"fuel_icon", drawFuelIcon},
            {"speedometer", drawSpeedometer},
            {"needle", drawNeedle},
            {"title", drawTitle},
            {"splash_background", drawSplashBackground},
            {"menu_background", drawMenuBackground},
        };
        // This list is shared and const, so its entries are copied, while the thumbnails and
        // vehicle views below are moved.
        for (const NamedArt& b : stageBackdrops()) e.push_back(b);
        const std::vector<NamedArt> world{
            {"prop_tree", drawPropTree},
            {"prop_bush", drawPropBush},
            {"prop_pine", [](PixelImage& i) { drawPropPine(i, false); }},
            {"prop_snow_pine", [](PixelImage& i) { drawPropPine(i, true); }},
            {"prop_cactus", drawPropCactus},
            {"prop_rock", drawPropRock},
            {"prop_snowman", drawPropSnowman},
            {"wheel", drawWheel},
        };
        e.insert(e.end(), world.begin(), world.end());
        // Moving hollows out the entries, so the list walked here must not be one that others read
        // later.
        for (NamedArt& s : stageThumbs()) e.push_back(std::move(s));
        for (NamedArt& v : vehicleViews()) e.push_back(std::move(v));
        return e;
    }();
    return all;
}

}  // namespace

const std::vector<std::string>& gameSpriteNames() {
    // Made once, in table order, so an index into the names matches the same entry of the table.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const NamedArt& e : entries()) n.push_back(e.name);
        return n;
    }();
    return names;
}

void registerGameSprites(SpriteLibrary& library) {
    // The title stands for the whole set: a library that has it is taken as complete, which makes
    // a second call harmless. A library given a picture of that name by other means would get none
    // of the rest.
    if (library.has("title")) return;
    for (const NamedArt& e : entries()) library.add(e.name, e.draw);
}

}  // namespace rl
