// Methods reached by name: one registration per method in a type's kMethods,
// checked by the compiler where the table is known; a method that is still
// not listed where the call is made fails loudly and calls nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "front_door.hpp"
#include "platform/core/component.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_button.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

class Counter : public Component {
public:
    int ticks = 0;
    int picked = -1;
    void Tick() { ++ticks; }
    void Pick(int i) { picked = i; }
    void Unlisted() {}

    static constexpr Method kMethods[] = {
        bind<&Counter::Tick>("Tick"),
        bind<&Counter::Pick>("PickFirst", 0),
        bind<&Counter::Pick>("PickThird", 2),
    };

protected:
    Counter() = default;
    Counter(const Counter&) = default;
};

class Listed : public ComponentOf<Listed, Counter> {};  // takes its base's table

// A type that lists methods of its own and leaves its base's Tick out: the
// compiler sees Tick in Counter's table, only the call finds it missing.
class Relisted : public ComponentOf<Relisted, Counter> {
public:
    static constexpr std::array<Method, 0> kMethods{};
};

static_assert(Component::registered<&Counter::Tick>());
static_assert(Component::registered<&Counter::Pick>());
static_assert(!Component::registered<&Counter::Unlisted>(), "callLater<&Counter::Unlisted> does not compile");

TEST(Method, ButtonsAndDelayedCallsReachTheListedMethodUnderItsName) {
    test::TestEngine t;
    Listed* c = nullptr;
    t.load("S", [&](Scene& s) {
        SceneObject& canvas = s.addRoot("Canvas");
        canvas.add<Canvas>();
        c = &canvas.add<Listed>();
        SceneObject& b = canvas.addChild("Third");
        b.setLocalPosition({640, 360, 0});
        b.add<UiButton>().onPress = Handler::to<&Counter::Pick>(*c, 2);
    });
    ASSERT_NE(c->findMethod("PickThird"), nullptr);
    EXPECT_EQ(c->findMethod("Unlisted"), nullptr);

    ASSERT_TRUE(test::tap(t, "PickThird"));
    EXPECT_EQ(c->picked, 2);

    t.frames(1);
    c->callLater<&Counter::Tick>(0.5f);
    t.frames(29);
    EXPECT_EQ(c->ticks, 0);
    t.frames(1);
    EXPECT_EQ(c->ticks, 1);
}

TEST(Method, AMethodTheTypeDoesNotListFailsLoudlyAndCallsNothing) {
    test::TestEngine t;
    Relisted* c = nullptr;
    t.load("S", [&](Scene& s) { c = &s.addRoot("Relisted").add<Relisted>(); });
    t.frames(1);
    auto logged = [&] {
        const auto& lines = t.log.captured();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find("Counter::Tick on Relisted, which its type does not list in kMethods") != std::string::npos;
        });
    };
    // An assert in a debug build; in release a log line, and no call.
    EXPECT_DEBUG_DEATH(c->callLater<&Counter::Tick>(0.1f), "not in its type's kMethods");
    EXPECT_DEBUG_DEATH(
        {
            const Handler h = Handler::to<&Counter::Tick>(*c);
            EXPECT_FALSE(h);
            h();
        },
        "not in its type's kMethods");
    t.frames(30);
#ifdef NDEBUG
    EXPECT_EQ(logged(), 2);
#else
    EXPECT_EQ(logged(), 0);  // the failures happened in the death tests' own processes
#endif
    EXPECT_EQ(c->ticks, 0);
    EXPECT_EQ(t.scene().pendingCalls(), 0u);
}

}  // namespace
}  // namespace rl
