#pragma once
// Marks what is hidden now and may show later (a stop panel, an ad's screen
// built before it is shown): a window makes its pictures, cards and labels
// ahead, a little at a time while other frames are drawn, and keeps them
// until they show, so that the frame they first show on paints nothing.
//
// On an object inside such a subtree (or on the marked object itself) it can
// also name the other pictures its image and the other texts its label may
// change to once shown (a showcase that cycles, a title set as the panel
// opens): those are made ahead too, at the same size.

#include <string>
#include <vector>

#include "platform/core/component.hpp"

namespace rl {

class ShownLater : public ComponentOf<ShownLater> {
public:
    std::vector<std::string> pictures;
    std::vector<std::string> texts;
};

}  // namespace rl
