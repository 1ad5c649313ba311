/*
 * Breaks text into lines by trying font sizes from the largest down. wrapToBox splits the text
 * into paragraphs once, then has breakLines fill lines anew at each size, because smaller letters
 * let more words share a line. The first size that fits both width and height wins.
 */
#include "platform/ui/text_wrap.hpp"

#include <algorithm>

namespace rl {

namespace {

// Blank lines inside the text are kept and those at its end dropped: "a\n\nb\n" gives "a", "" and
// "b". Empty text gives one empty paragraph, so the result has at least one entry.
std::vector<std::string> paragraphs(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    while (out.size() > 1 && out.back().empty()) out.pop_back();
    return out;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const size_t j = line.find(' ', i);
        // After trailing spaces i is at the end, and without this test an empty word would be
        // added.
        if (i < line.size()) out.push_back(line.substr(i, j == std::string::npos ? std::string::npos : j - i));
        i = j == std::string::npos ? line.size() : j;
    }
    return out;
}

// Greedy: as many words on a line as fit. Whether every line fits `boxW`
// (a single word may not) is reported through `fits`.
std::vector<std::string> breakLines(const std::vector<std::string>& paras, int px, float boxW, const LineWidth& width,
                                    bool& fits) {
    fits = true;
    std::vector<std::string> lines;
    for (const std::string& p : paras) {
        const std::vector<std::string> ws = words(p);
        if (ws.empty()) {
            lines.emplace_back();
            continue;
        }
        std::string line;
        for (const std::string& w : ws) {
            const std::string longer = line.empty() ? w : line + " " + w;
            // The first word is taken without measuring, so one wider than the box still gets a
            // line and the check at the end reports it.
            if (line.empty() || width(longer, px) <= boxW) {
                line = longer;
            } else {
                lines.push_back(line);
                line = w;
            }
        }
        lines.push_back(line);
    }
    for (const std::string& l : lines) fits = fits && width(l, px) <= boxW;
    return lines;
}

}  // namespace

std::string WrappedText::joined() const {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

WrappedText wrapToBox(const std::string& text, int pixelSize, float boxW, float boxH, const LineWidth& width,
                      const LineSkip& skip, int smallest) {
    const std::vector<std::string> paras = paragraphs(text);
    // A start size below `smallest` lowers the limit: 6 with a limit of 8 tries just 6.
    smallest = std::max(1, std::min(smallest, pixelSize));
    WrappedText out;
    for (int px = pixelSize; px >= smallest; --px) {
        bool fits = false;
        out.lines = breakLines(paras, px, boxW, width, fits);
        out.pixelSize = px;
        const float height = skip(px) * static_cast<float>(out.lines.size());
        if (fits && height <= boxH) break;
    }
    return out;
}

}  // namespace rl
