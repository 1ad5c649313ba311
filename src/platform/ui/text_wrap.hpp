#pragma once
// Fitting a label's text into its box by breaking it into lines between words
// (UiText::wrap): a long question wraps onto a second or third line at its own
// size and shrinks only when even wrapped it does not fit. Pure: the caller
// says how wide a line is at a pixel size and how far apart lines are.

#include <functional>
#include <string>
#include <vector>

namespace rl {

struct WrappedText {
    std::vector<std::string> lines;
    int pixelSize = 0;
    // The lines joined by line breaks, as a label shows them.
    std::string joined() const;
};

// Width in pixels of one line of text at a pixel size.
using LineWidth = std::function<float(const std::string& line, int pixelSize)>;
// Pixels from one line's top to the next one's at a pixel size.
using LineSkip = std::function<float(int pixelSize)>;

// Breaks `text` at spaces (and at its own line breaks; a closing one adds no
// line) into lines no wider than `boxW`, at the largest pixel size from
// `pixelSize` down to `smallest` at which the lines also fit `boxH`. A word
// longer than the box goes on a line of its own; at `smallest` the text is
// returned wrapped however it fits.
WrappedText wrapToBox(const std::string& text, int pixelSize, float boxW, float boxH, const LineWidth& width,
                      const LineSkip& skip, int smallest = 8);

}  // namespace rl
