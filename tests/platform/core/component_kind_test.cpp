// Finding a component by its type: a type made with ComponentOf, one made from
// another such type, a plain subclass of one and an interface in between all
// find exactly the components that are of them.

#include <gtest/gtest.h>

#include "platform/core/scene_object.hpp"

namespace rl {
namespace {

class Interface {
public:
    virtual ~Interface() = default;
};

class Base : public ComponentOf<Base> {};
class Made : public ComponentOf<Made, Base> {};
class Plain : public Made {};
class Middle : public Component, public Interface {};
class OnMiddle : public ComponentOf<OnMiddle, Middle> {};
class Other : public ComponentOf<Other> {};

TEST(ComponentKind, EachTypeFindsTheComponentsThatAreOfIt) {
    SceneObject o("o");
    Other& other = o.add<Other>();
    Base& base = o.add<Base>();
    Made& made = o.add<Made>();
    Plain& plain = o.add<Plain>();
    OnMiddle& onMiddle = o.add<OnMiddle>();

    EXPECT_EQ(o.get<Other>(), &other);
    EXPECT_EQ(o.get<Base>(), &base);
    EXPECT_EQ(o.get<Made>(), &made);
    EXPECT_EQ(o.get<Plain>(), &plain);
    EXPECT_EQ(o.get<Middle>(), &onMiddle);
    EXPECT_EQ(o.get<OnMiddle>(), &onMiddle);
    EXPECT_EQ(o.getAllInChildren<Base>(), (std::vector<Base*>{&base, &made, &plain}));
    EXPECT_EQ(o.getAllInChildren<Made>(), (std::vector<Made*>{&made, &plain}));
    EXPECT_EQ(o.getAllInChildren<Component>().size(), 5u);

    SceneObject lone("lone");
    lone.add<Base>();
    EXPECT_EQ(lone.get<Made>(), nullptr);
    EXPECT_EQ(lone.get<Plain>(), nullptr);
    EXPECT_EQ(lone.get<OnMiddle>(), nullptr);
    EXPECT_EQ(lone.get<Other>(), nullptr);
}

}  // namespace
}  // namespace rl
