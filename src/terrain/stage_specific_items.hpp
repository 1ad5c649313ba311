#pragma once
// A prop that belongs to some stages only: when it begins it stays shown or is
// hidden, once, by the stage stored under "stage". Each stage's entry in the
// table of stages names the flag that keeps its props (`rock` is the
// "terrain" stage's); "moon" and "rocky" name none, and such props hide there.

#include "platform/core/component.hpp"

namespace rl {

class StageSpecificItems : public ComponentOf<StageSpecificItems> {
public:
    bool rock = false;
    bool snow = false;
    bool generic = false;  // "hills" and "road"
    bool desert = false;

    void onBegin() override;
};

}  // namespace rl
