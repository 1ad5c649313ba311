// References between scene parts that cannot dangle: a Ref reads empty once
// its target is destroyed or removed, never aliases whatever later takes the
// target's slot or address, and follows template copies to the copy's parts.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

class Holder : public ComponentOf<Holder> {
public:
    Ref<SceneObject> inside;
    Ref<SceneObject> outside;
    Ref<Holder> sibling;
    std::vector<Ref<SceneObject>> list;
    int value = 0;
};

TEST(Ref, ReadsEmptyFromTheMomentItsTargetIsDestroyedOrRemoved) {
    test::TestEngine t;
    SceneObject *a = nullptr, *kid = nullptr;
    Holder* h = nullptr;
    t.load("S", [&](Scene& s) {
        a = &s.addRoot("a");
        kid = &a->addChild("kid");
        h = &s.addRoot("h").add<Holder>();
    });
    t.frames(1);
    Ref<SceneObject> toA = a, toKid = kid;
    Ref<Holder> toH = h;
    ASSERT_EQ(toA, a);
    ASSERT_EQ(toKid.get(), kid);
    ASSERT_TRUE(toH);

    a->destroy();  // the subtree goes with it: empty at once, not at the sweep
    EXPECT_EQ(toA, nullptr);
    EXPECT_FALSE(toKid);
    t.frames(1);  // freed
    EXPECT_EQ(toA.get(), nullptr);

    h->object().removeComponent(*h);
    EXPECT_FALSE(toH);
    EXPECT_EQ(Ref<Holder>(h).get(), nullptr) << "no new reference to what is gone";
    t.frames(1);
    EXPECT_FALSE(toH);
}

TEST(Ref, AFreedTargetsSlotOrAddressTakenAgainIsNeverMistakenForIt) {
    test::TestEngine t;
    Scene& s = t.load("S", [](Scene&) {});
    RefTable& refs = t.engine.refs();
    SceneObject* old = &s.addRoot("old");
    const void* oldAddress = old;
    Ref<SceneObject> toOld = old;
    const size_t held = refs.slotsHeld();
    old->destroy();
    t.frames(1);  // freed: its memory and its slot are free to be handed out again

    // Objects the size of the old one, until the allocator gives its address
    // back (it usually does at once; not under a sanitizer's quarantine).
    std::vector<Ref<SceneObject>> fresh;
    bool sameAddress = false;
    for (int i = 0; i < 200 && !sameAddress; ++i) {
        SceneObject& o = s.addRoot("new");
        sameAddress = static_cast<const void*>(&o) == oldAddress;
        fresh.emplace_back(&o);
        EXPECT_EQ(toOld.get(), nullptr) << "a new object at try " << i << " reads through the old reference";
        EXPECT_NE(toOld, fresh.back());
    }
    // The first new reference took the old slot again, under a new generation.
    EXPECT_EQ(refs.slotsHeld(), held - 1 + fresh.size());
    EXPECT_TRUE(fresh.front());
    if (!sameAddress) GTEST_LOG_(INFO) << "the old address did not come back; the slot did";
}

TEST(Ref, ATemplateCopyPointsAtItsOwnPartsAndLeavesOutsideReferencesAlone) {
    test::TestEngine t;
    SceneObject *tmpl = nullptr, *world = nullptr;
    t.load("S", [&](Scene& s) {
        world = &s.addRoot("world");
        tmpl = &s.addTemplate("segment");
        SceneObject& trigger = tmpl->addChild("trigger");
        SceneObject& deep = trigger.addChild("deep");
        auto& a = tmpl->add<Holder>();
        auto& b = deep.add<Holder>();  // cloned after a: its slot is mapped before a is copied
        a.inside = &trigger;
        a.outside = world;
        a.sibling = &b;
        a.list = {&deep, world, tmpl};
        a.value = 7;
        b.inside = tmpl;  // back up to the root of the copy
    });
    SceneObject& copy = t.scene().instantiate(*tmpl);
    SceneObject& again = t.scene().instantiate(*tmpl);
    for (SceneObject* c : {&copy, &again}) {
        auto* a = c->get<Holder>();
        ASSERT_NE(a, nullptr);
        SceneObject* trigger = c->find("trigger");
        SceneObject* deep = c->find("deep");
        ASSERT_TRUE(trigger && deep);
        EXPECT_EQ(a->inside, trigger);
        EXPECT_EQ(a->outside, world);
        EXPECT_EQ(a->sibling, deep->get<Holder>());
        ASSERT_EQ(a->list.size(), 3u);
        EXPECT_EQ(a->list[0], deep);
        EXPECT_EQ(a->list[1], world);
        EXPECT_EQ(a->list[2], c);
        EXPECT_EQ(a->value, 7);
        EXPECT_EQ(deep->get<Holder>()->inside, c);
    }
    // The template keeps its own, and loses nothing when a copy goes.
    auto* original = tmpl->get<Holder>();
    EXPECT_EQ(original->inside, tmpl->find("trigger"));
    copy.destroy();
    t.frames(1);
    EXPECT_EQ(original->inside, tmpl->find("trigger"));
    EXPECT_EQ(again.get<Holder>()->inside, again.find("trigger"));
    // A copy of a copy points at its own parts too.
    SceneObject& third = t.scene().instantiate(again);
    EXPECT_EQ(third.get<Holder>()->sibling, third.find("deep")->get<Holder>());
}

TEST(Ref, OnlyWhatIsReferredToHoldsASlotAndEverySlotComesBackWithTheScene) {
    test::TestEngine t;
    t.engine.registerScene("Next", [](Scene&) {});
    SceneObject* tmpl = nullptr;
    t.load("S", [&](Scene& s) {
        tmpl = &s.addTemplate("segment");
        for (int i = 0; i < 50; ++i) tmpl->addChild("plain");
        tmpl->add<Holder>().inside = &tmpl->addChild("named");
    });
    EXPECT_EQ(t.engine.refs().slotsHeld(), 1u);
    for (int i = 0; i < 10; ++i) t.scene().instantiate(*tmpl);
    EXPECT_EQ(t.engine.refs().slotsHeld(), 11u);
    t.engine.loadScene("Next");
    t.frames(1);
    EXPECT_EQ(t.engine.refs().slotsHeld(), 0u);
}

}  // namespace
}  // namespace rl
