#pragma once
// A key of the preferences store, typed by what it holds: an IntKey is read
// and written as a number, a StringKey as a text, and the store takes nothing
// else, so a misspelt key is a name the compiler does not know instead of a
// read that silently finds 0. The game makes one constant per key in its key
// table (progress/store_keys.hpp); `name` is the key as stored.

#include <string_view>

namespace rl {

struct IntKey {
    constexpr explicit IntKey(std::string_view stored) : name(stored) {}
    std::string_view name;
    friend constexpr bool operator==(IntKey a, IntKey b) { return a.name == b.name; }
};

struct StringKey {
    constexpr explicit StringKey(std::string_view stored) : name(stored) {}
    std::string_view name;
    friend constexpr bool operator==(StringKey a, StringKey b) { return a.name == b.name; }
};

}  // namespace rl
