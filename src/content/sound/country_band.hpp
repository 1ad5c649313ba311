#pragma once
// The players of the background music: a bass, a guitar that strums and
// picks, a whistler, and a kick, brushes, claps and a shaker. Each plays a
// note at a time in seconds from the start of the mix; music.cpp holds the
// score they play. Notes come from the synthesiser, each pitch and touch made
// only a few times and the takes used in turn, so repeated notes differ as a
// player's do; players are a hair off the grid, as real ones are.

#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "platform/audio/sound_synth.hpp"

namespace rl::sound {

class CountryBand {
public:
    // A mix `seconds` long. Every note and effect tail that runs past the end
    // wraps round to the start, so the mix loops without a seam.
    explicit CountryBand(double seconds);
    CountryBand(const CountryBand&) = delete;
    CountryBand& operator=(const CountryBand&) = delete;

    // Pitches are MIDI notes; lengths in seconds; velocity 1 is a full touch.
    void bass(float seconds, int midi, float length, float velocity);
    // A strum across a chord's voicing, low to high: down-strokes sound its
    // top four strings, up-strokes its top three.
    void strum(float seconds, const std::vector<int>& voicing, bool down, float velocity);
    // One picked note of a banjo-like roll.
    void roll(float seconds, int midi, float velocity);
    // One note of the melody, which gets an echo.
    void whistle(float seconds, float length, int midi);
    void kick(float seconds, float velocity);
    void brush(float seconds, float velocity);
    void clap(float seconds, float velocity);
    void shaker(float seconds, float velocity);

    // The finished mix: the melody's echo, one room for all, and the master
    // level. Called once, after the last note.
    synth::Stereo mixdown();

private:
    int frameAt(float seconds) const;
    void add(const std::vector<float>& v, float seconds, float gain, float pan, float reverbSend);
    std::vector<float> whistleNote(float hz, float held, const synth::Adsr& env);
    float jitter(float seconds);
    const std::vector<float>& string(const synth::Pluck& p);

    // Rendered notes by what they are (the first number says which kind:
    // 0 string, 1 bass, 2 whistle, 3 kick, 4 brush, 5 clap, 6 shaker), each
    // with its takes, used in turn.
    using TakeKey = std::array<float, 8>;
    struct Takes {
        std::vector<std::vector<float>> notes;
        size_t next = 0;
    };
    template <class Render>
    const std::vector<float>& take(const TakeKey& key, size_t count, Render&& render);
    std::map<TakeKey, Takes> takes_;

    synth::Noise noise_{0x5EEDu};
    synth::Stereo dry_;
    synth::Stereo lead_;  // the melody, before its echo
    synth::Stereo send_;  // what goes to the room
};

}  // namespace rl::sound
