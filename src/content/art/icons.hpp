#pragma once
// The icons: white glyphs with a dark rim and a soft shadow, which read on
// any ground and sit well on a round button.

#include "content/art/art_kit.hpp"

namespace rl::art {

void drawPause(PixelImage& img);
void drawPlay(PixelImage& img);
void drawSettings(PixelImage& img);
void drawSoundOn(PixelImage& img);
void drawSoundOff(PixelImage& img);
void drawMusicOn(PixelImage& img);
void drawMusicOff(PixelImage& img);
void drawArrowRight(PixelImage& img);
void drawArrowLeft(PixelImage& img);
void drawClose(PixelImage& img);
void drawReplay(PixelImage& img);
void drawHome(PixelImage& img);
void drawCheck(PixelImage& img);
// A phone turned on its side, for the screen that asks to turn it.
void drawTurnPhone(PixelImage& img);
// The booster control's flame, orange on the round button.
void drawBoosterFlame(PixelImage& img);

}  // namespace rl::art
