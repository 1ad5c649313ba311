#pragma once
// What ties the catalogue to the store's key table (progress/store_keys.hpp),
// which stays the record of what is stored: each vehicle's and stage's id is
// the key of its ownership flag, an integer key of the table; the store's
// lists of those flags (kVehicleFlags, kStageFlags) hold the catalogue's ids
// in the catalogue's order, so that entry i's flag is flag i; no id is listed
// twice; the first-run "vehicle" and "stage" name entries of the catalogue. vehicles.cpp and stages.cpp check
// all of it when they compile, so the two cannot drift apart unseen.

#include <array>
#include <cstddef>
#include <string_view>

#include "progress/store_keys.hpp"

namespace rl::ownership {

// The place of `key` in the key table, or -1. (An index, not a pointer: the
// sanitizer build cannot compare pointers into the table at compile time.)
constexpr int storeKeyIndex(std::string_view key) {
    for (size_t i = 0; i < kStoreKeys.size(); ++i)
        if (kStoreKeys[i].name == key) return static_cast<int>(i);
    return -1;
}

// Every id is an integer key of the store.
template <class Def, size_t N>
constexpr bool flagsStored(const std::array<Def, N>& defs) {
    for (const Def& d : defs) {
        const int i = storeKeyIndex(d.id);
        if (i < 0 || kStoreKeys[static_cast<size_t>(i)].isString) return false;
    }
    return true;
}

template <class Def, size_t N>
constexpr bool idsUnique(const std::array<Def, N>& defs) {
    for (size_t i = 0; i < N; ++i)
        for (size_t j = i + 1; j < N; ++j)
            if (defs[i].id == defs[j].id) return false;
    return true;
}

template <class Def, size_t N, size_t M>
constexpr bool sameIdsInOrder(const std::array<Def, N>& defs, const std::array<IntKey, M>& flags) {
    if (N != M) return false;
    for (size_t i = 0; i < N; ++i)
        if (defs[i].id != flags[i].name) return false;
    return true;
}

// The first-run value of the string key `key` is the id of an entry.
template <class Def, size_t N>
constexpr bool firstRunChoiceListed(std::string_view key, const std::array<Def, N>& defs) {
    const int i = storeKeyIndex(key);
    if (i < 0 || !kStoreKeys[static_cast<size_t>(i)].isString) return false;
    for (const Def& d : defs)
        if (d.id == kStoreKeys[static_cast<size_t>(i)].stringDefault) return true;
    return false;
}

}  // namespace rl::ownership
