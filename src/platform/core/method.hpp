#pragma once
// A method of a component type that is reached by name: by a button, a
// delayed call or a script. Each component type lists its own once, in a
// constant table next to the methods (Component::bind):
//
//   static constexpr Method kMethods[] = {
//       bind<&FuelManagement::waitAndCheck>("waitAndCheck"),
//       bind<&StageSelection::OnFadeClick>("OnDesertFadeClick", 1),  // with an argument
//   };
//
// The table is made of member pointers, so a registration of a method that
// does not exist does not compile; callers name the method by its member
// pointer too (callLater<&FuelManagement::waitAndCheck>(4.0f),
// Handler::to<&MainMenuManager::OnStartPress>(menu)), and the name in the
// table is what scripts, tests and messages use.

#include <string_view>

namespace rl {

class Component;

struct Method {
    std::string_view name;
    void (*call)(Component& target, int arg);
    const void* key;  // which member function (MethodOf<M>::key)
    int arg;          // passed to a method that takes an int
    // The member function as spelt ("&rl::X::y"): what the compile-time
    // check compares, since addresses cannot always be compared there (GCC
    // with AddressSanitizer).
    std::string_view spelling;

    void operator()(Component& target) const { call(target, arg); }
};

// What the table needs to know of a member function pointer M.
template <auto M>
struct MethodOf;

template <class T, void (T::*M)()>
struct MethodOf<M> {
    using Owner = T;
    static void call(Component& target, int) { (static_cast<T&>(target).*M)(); }
    // Its address tells member functions apart (a variable, so no two share one).
    static constexpr char key = 0;
};

template <class T, void (T::*M)(int)>
struct MethodOf<M> {
    using Owner = T;
    static void call(Component& target, int arg) { (static_cast<T&>(target).*M)(arg); }
    static constexpr char key = 0;
};

// "&rl::FuelManagement::waitAndCheck": tells member functions apart at
// compile time, and names one in messages about a method that is not in a
// table (it has no name of its own then).
template <auto M>
constexpr std::string_view methodSpelling() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... [with auto M = &rl::X::y]" or "... [M = &rl::X::y]"
    const size_t at = f.find("M = ");
    if (at == std::string_view::npos) return f;
    f.remove_prefix(at + 4);
    return f.substr(0, f.find_first_of(";]"));
}

}  // namespace rl
