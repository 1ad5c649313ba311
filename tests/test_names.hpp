#pragma once
// Readable, stable names for the cases of parameterised tests, so that one
// case can be run again by name (--gtest_filter='*/AcceleratorBelowTheLimit').

#include <cctype>
#include <string>
#include <string_view>

namespace rl::test {

// "accelerator below the limit" -> "AcceleratorBelowTheLimit". Anything that
// is not a letter or a digit separates words and is dropped.
inline std::string caseName(std::string_view words) {
    std::string out;
    bool startOfWord = true;
    for (char ch : words) {
        const auto c = static_cast<unsigned char>(ch);
        if (!std::isalnum(c)) {
            startOfWord = true;
            continue;
        }
        out += startOfWord ? static_cast<char>(std::toupper(c)) : ch;
        startOfWord = false;
    }
    return out;
}

}  // namespace rl::test
