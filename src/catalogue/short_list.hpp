#pragma once
// A list of at most N values that a constexpr table can hold, as std::vector
// cannot: the outline of a hull, the pictures a stage draws from. Written
// like a braced list; more than N values do not compile.

#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>

namespace rl {

template <class T, size_t N>
class ShortList {
public:
    constexpr ShortList() = default;
    constexpr ShortList(std::initializer_list<T> values) {
        for (const T& v : values) {
            assert(size_ < N && "more values than the list holds");
            items_[size_++] = v;
        }
    }

    constexpr size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }
    constexpr const T& operator[](size_t i) const {
        assert(i < size_);
        return items_[i];
    }

private:
    std::array<T, N> items_{};
    size_t size_ = 0;
};

}  // namespace rl
