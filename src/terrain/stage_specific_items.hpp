#pragma once
// A prop that belongs to some stages only: when it begins it stays shown or is
// hidden, once, by the stage stored under "stage". `rock` stands for the
// "terrain" stage; nothing covers "moon" and "rocky", where such props hide.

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
