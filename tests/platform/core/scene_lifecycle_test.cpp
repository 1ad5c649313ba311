#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "test_engine.hpp"

namespace rl {
namespace {

// Records every hook it receives as "name:hook" in a shared journal.
class Recorder : public ComponentOf<Recorder> {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void(Recorder&)> onCreateDo;
    std::function<void(Recorder&)> onBeginDo;
    std::function<void(Recorder&)> onFrameDo;

    void onCreate() override {
        note("create");
        if (onCreateDo) onCreateDo(*this);
    }
    void onActivated() override { note("activated"); }
    void onBegin() override {
        note("begin");
        if (onBeginDo) onBeginDo(*this);
    }
    void onFrame() override {
        note("frame");
        if (onFrameDo) onFrameDo(*this);
    }
    void onDeactivated() override { note("deactivated"); }

private:
    // One attached to a live object is created before its journal is set.
    void note(const char* hook) {
        if (journal != nullptr) journal->push_back(label + ":" + hook);
    }
};

Recorder& addRecorder(SceneObject& o, std::vector<std::string>& j, std::string label) {
    auto& r = o.add<Recorder>();
    r.journal = &j;
    r.label = std::move(label);
    return r;
}

TEST(SceneLifecycle, LoadRunsEveryCreateBeforeAnyBeginThenFrames) {
    std::vector<std::string> j;  // outlives the engine, which logs hooks on leaving
    test::TestEngine t;
    t.load("S", [&](Scene& s) {
        addRecorder(s.addRoot("a"), j, "a");
        SceneObject& b = s.addRoot("b");
        addRecorder(b, j, "b");
        addRecorder(b.addChild("c"), j, "c");
        SceneObject& hidden = s.addRoot("hidden");
        hidden.setActive(false);
        addRecorder(hidden, j, "h");
    });
    EXPECT_EQ(
        j, (std::vector<std::string>{"a:create", "a:activated", "b:create", "b:activated", "c:create", "c:activated"}));
    j.clear();
    t.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"a:begin", "b:begin", "c:begin", "a:frame", "b:frame", "c:frame"}));
}

TEST(SceneLifecycle, ActivationDuringCreateCreatesAtThatMomentAndOnlyOnce) {
    // As the player state does with the stored vehicle: one object's onCreate
    // shows one inactive object and hides one active object later in the tree.
    std::vector<std::string> j;  // outlives the engine, which logs hooks on leaving
    test::TestEngine t;
    t.load("S", [&](Scene& s) {
        SceneObject& main = s.addRoot("MAIN");
        SceneObject& jeep = s.addRoot("jeep");
        SceneObject& bike = s.addRoot("bike");
        bike.setActive(false);
        addRecorder(jeep, j, "jeep");
        addRecorder(bike, j, "bike");
        auto& m = addRecorder(main, j, "main");
        m.onCreateDo = [&jeep, &bike](Recorder&) {
            jeep.setActive(false);
            bike.setActive(true);
        };
    });
    EXPECT_EQ(j, (std::vector<std::string>{"main:create", "bike:create", "bike:activated", "main:activated"}));
    j.clear();
    t.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"main:begin", "bike:begin", "main:frame", "bike:frame"}));
}

TEST(SceneLifecycle, LaterActivationRunsCreateThenActivatedThenBeginBeforeItsFirstFrame) {
    std::vector<std::string> j;  // outlives the engine, which logs hooks on leaving
    test::TestEngine t;
    SceneObject* late = nullptr;
    t.load("S", [&](Scene& s) {
        late = &s.addRoot("late");
        late->setActive(false);
        addRecorder(*late, j, "late");
        addRecorder(late->addChild("child"), j, "child");
    });
    t.frames(3);
    EXPECT_TRUE(j.empty());
    late->setActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"late:create", "late:activated", "child:create", "child:activated"}));
    j.clear();
    t.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"late:begin", "child:begin", "late:frame", "child:frame"}));
    j.clear();
    late->setActive(false);
    late->setActive(true);
    t.frames(1);
    // No second create or begin.
    EXPECT_EQ(j, (std::vector<std::string>{"late:deactivated", "child:deactivated", "late:activated", "child:activated",
                                           "late:frame", "child:frame"}));
}

TEST(SceneLifecycle, OneHiddenBeforeItsFirstFrameBeginsWhenItShowsHoweverLongItWaited) {
    // "early" hides itself as it is created, so it waits for its begin;
    // "late" shows it again from its own begin, in the phase that passed it over.
    std::vector<std::string> j;  // outlives the engine, which logs hooks on leaving
    test::TestEngine t;
    SceneObject* early = nullptr;
    SceneObject* waiting = nullptr;
    t.load("S", [&](Scene& s) {
        early = &s.addRoot("early");
        addRecorder(*early, j, "early").onCreateDo = [](Recorder& r) { r.object().setActive(false); };
        addRecorder(s.addRoot("late"), j, "late").onBeginDo = [&early](Recorder&) { early->setActive(true); };
        waiting = &s.addRoot("waiting");
        addRecorder(*waiting, j, "waiting").onCreateDo = [](Recorder& r) { r.object().setActive(false); };
    });
    j.clear();
    t.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"late:begin", "early:activated", "late:frame"}));
    j.clear();
    t.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"early:begin", "early:frame", "late:frame"}));
    t.frames(30);
    j.clear();
    waiting->setActive(true);
    t.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"waiting:activated", "waiting:begin", "early:frame", "late:frame",
                                           "waiting:frame"}));
}

TEST(SceneLifecycle, HiddenParentHidesChildAndItsHooks) {
    std::vector<std::string> j;  // outlives the engine, which logs hooks on leaving
    test::TestEngine t;
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    t.load("S", [&](Scene& s) {
        parent = &s.addRoot("p");
        child = &parent->addChild("c");
        addRecorder(*child, j, "c");
    });
    t.frames(1);
    j.clear();
    parent->hide();
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->showing());
    t.frames(2);
    EXPECT_EQ(j, (std::vector<std::string>{"c:deactivated"}));
}

// A component with no frame of its own, as the scenery's shapes and the
// ground's pieces are.
class Still : public ComponentOf<Still> {};

// Frame after frame, through every kind of change in between, the frames run
// for what shows, in hierarchy order: pieces without frames added, hidden and
// freed; components with frames destroyed, removed, hidden, shown and
// attached anywhere in the tree, between frames and by an earlier component
// during one. Each change is followed by two frames, the second with nothing
// changed since the first.
TEST(SceneLifecycle, FramesRunInHierarchyOrderForWhatShowsThroughEveryChange) {
    std::vector<std::string> j;  // outlives the engine, which logs hooks on leaving
    test::TestEngine t;
    SceneObject *a = nullptr, *b = nullptr, *b1 = nullptr, *c = nullptr, *d = nullptr;
    SceneObject *still1 = nullptr, *still2 = nullptr;
    t.load("S", [&](Scene& s) {
        a = &s.addRoot("a");
        addRecorder(*a, j, "a");
        b = &s.addRoot("b");
        addRecorder(*b, j, "b");
        b1 = &b->addChild("b1");
        addRecorder(*b1, j, "b1");
        addRecorder(b->addChild("b2"), j, "b2");
        still1 = &b->addChild("still1");
        still1->add<Still>();
        c = &s.addRoot("c");
        c->setActive(false);
        addRecorder(*c, j, "c");
        d = &s.addRoot("d");
        addRecorder(*d, j, "d");
        still2 = &s.addRoot("still2");
        still2->add<Still>();
    });
    t.frames(1);
    bool destroyC = false;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> frames;  // of one frame
    };
    const Step steps[] = {
        {"pieces without frames come and go",
         [&] {
             SceneObject& tile = a->addChild("tile");
             tile.add<Still>();
             tile.add<Still>();
             SceneObject& off = b->addChild("off");
             off.add<Still>();
             off.hide();
             still1->destroy();
         },
         {"a", "b", "b1", "b2", "d"}},
        {"a child with frames destroyed", [&] { b1->destroy(); }, {"a", "b", "b2", "d"}},
        {"a component with frames removed", [&] { d->removeComponent(*d->get<Recorder>()); }, {"a", "b", "b2"}},
        {"a hidden root shows between others", [&] { c->show(); }, {"a", "b", "b2", "c"}},
        {"a component attached early in the tree", [&] { addRecorder(*a, j, "a2"); }, {"a", "a2", "b", "b2", "c"}},
        {"a subtree hidden as a piece without frames is freed",
         [&] {
             b->hide();
             still2->destroy();
         },
         {"a", "a2", "c"}},
        {"one later in the frame destroyed by an earlier one",
         [&] {
             destroyC = true;
             a->get<Recorder>()->onFrameDo = [&](Recorder&) {
                 if (destroyC) c->destroy();
                 destroyC = false;
             };
         },
         {"a", "a2"}},
        {"the hidden subtree shown again", [&] { b->show(); }, {"a", "a2", "b", "b2"}},
    };
    for (const Step& step : steps) {
        step.change();
        for (int frame = 0; frame < 2; ++frame) {
            j.clear();
            t.frames(1);
            std::vector<std::string> framed;
            for (const std::string& e : j)
                if (e.size() > 6 && e.compare(e.size() - 6, 6, ":frame") == 0)
                    framed.push_back(e.substr(0, e.size() - 6));
            EXPECT_EQ(framed, step.frames) << step.what << ", frame " << frame + 1;
        }
    }
}

TEST(SceneLifecycle, LeavingTheSceneDeactivatesEveryShowingComponent) {
    std::vector<std::string> j;  // outlives the engine, which logs hooks on leaving
    test::TestEngine t;
    t.engine.registerScene("Next", [](Scene&) {});
    t.load("S", [&](Scene& s) {
        addRecorder(s.addRoot("a"), j, "a");
        SceneObject& off = s.addRoot("off");
        off.setActive(false);
        addRecorder(off, j, "off");
    });
    t.frames(1);
    j.clear();
    t.engine.loadScene("Next");
    EXPECT_EQ(t.engine.activeSceneName(), "S");  // carried out at the end of the frame
    t.frames(1);
    EXPECT_EQ(t.engine.activeSceneName(), "Next");
    EXPECT_EQ(j, (std::vector<std::string>{"a:frame", "a:deactivated"}));
}

TEST(SceneLifecycle, AFrameFilterLeavesOutOnlyTheFramesItTurnsDown) {
    // As a world nobody sees leaves out what only shows: asked as each
    // component is created, at load, on a later activation and on a copy
    // made from a template.
    std::vector<std::string> j;  // outlives the engine, which logs hooks on leaving
    test::TestEngine t;
    // What is labelled "shows..." runs no frames.
    t.engine.setFrameFilter([](const Component& c) {
        return !c.isKind(&kKindKey<Recorder>) || static_cast<const Recorder&>(c).label.rfind("shows", 0) != 0;
    });
    SceneObject* late = nullptr;
    SceneObject* tmpl = nullptr;
    t.load("S", [&](Scene& s) {
        addRecorder(s.addRoot("a"), j, "keep");
        addRecorder(s.addRoot("b"), j, "shows");
        late = &s.addRoot("late");
        late->setActive(false);
        addRecorder(*late, j, "showsLate");
        tmpl = &s.addTemplate("segment");
        addRecorder(*tmpl, j, "showsCopy");
    });
    t.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"keep:create", "keep:activated", "shows:create", "shows:activated",
                                           "keep:begin", "shows:begin", "keep:frame"}));
    j.clear();
    late->setActive(true);
    t.scene().instantiate(*tmpl);
    t.frames(2);
    EXPECT_EQ(j, (std::vector<std::string>{"showsLate:create", "showsLate:activated", "showsCopy:create",
                                           "showsCopy:activated", "showsLate:begin", "showsCopy:begin", "keep:frame",
                                           "keep:frame"}));
}

// --- delayed calls

class Delayed : public ComponentOf<Delayed> {
public:
    int* ticks = nullptr;
    std::vector<uint64_t>* firedAt = nullptr;
    int id = 0;
    std::vector<int>* order = nullptr;  // the ids of the calls in the order they ran
    void Tick() {
        ++*ticks;
        if (firedAt) firedAt->push_back(engine().time().frameCount() - 1);
        if (order) order->push_back(id);
    }

    static constexpr Method kMethods[] = {bind<&Delayed::Tick>("Tick")};
};

TEST(CallLater, ComesDueAfterGameTimeOnAFixedFrame) {
    int ticks = 0;
    test::TestEngine t;
    std::vector<uint64_t> at;
    Delayed* d = nullptr;
    t.load("S", [&](Scene& s) {
        d = &s.addRoot("d").add<Delayed>();
        d->ticks = &ticks;
        d->firedAt = &at;
    });
    t.frames(1);                         // frame 0
    d->callLater<&Delayed::Tick>(3.0f);  // 180 frames of 1/60 s from frame 0's time
    t.frames(180);
    EXPECT_EQ(at, (std::vector<uint64_t>{180}));
}

TEST(CallLater, StandsStillAtTimeScaleZeroAndEachPendingCallRunsOnce) {
    int ticks = 0;
    test::TestEngine t;
    Delayed* d = nullptr;
    t.load("S", [&](Scene& s) {
        d = &s.addRoot("d").add<Delayed>();
        d->ticks = &ticks;
    });
    t.frames(1);
    d->callLater<&Delayed::Tick>(0.5f);
    d->callLater<&Delayed::Tick>(0.5f);
    d->callLater<&Delayed::Tick>(1.0f);
    t.frames(10);
    t.engine.time().setTimeScale(0.0f);
    t.frames(600);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(t.scene().pendingCalls(), 3u);
    t.engine.time().setTimeScale(1.0f);
    t.frames(25);  // 35 frames of game time in all: both half-second calls
    EXPECT_EQ(ticks, 2);
    t.frames(40);
    EXPECT_EQ(ticks, 3);
    t.frames(100);
    EXPECT_EQ(ticks, 3);
}

TEST(CallLater, DroppedWithTheSceneAndNeverRunForADestroyedObject) {
    int ticks = 0;
    test::TestEngine t;
    Delayed* keep = nullptr;
    Delayed* doomed = nullptr;
    t.engine.registerScene("Next", [](Scene&) {});
    t.load("S", [&](Scene& s) {
        keep = &s.addRoot("keep").add<Delayed>();
        keep->ticks = &ticks;
        doomed = &s.addRoot("doomed").add<Delayed>();
        doomed->ticks = &ticks;
    });
    t.frames(1);
    doomed->callLater<&Delayed::Tick>(0.1f);
    doomed->object().destroy();
    keep->callLater<&Delayed::Tick>(0.5f);
    t.frames(12);
    EXPECT_EQ(ticks, 0);
    t.engine.loadScene("Next");
    t.frames(1);
    EXPECT_EQ(t.scene().pendingCalls(), 0u);
    t.frames(60);
    EXPECT_EQ(ticks, 0);
}

TEST(CallLater, TheCallsLeftRunInTheirOrderAfterOthersWentWithTheirObjects) {
    int ticks = 0;
    std::vector<int> order;
    test::TestEngine t;
    std::vector<Delayed*> d;
    t.load("S", [&](Scene& s) {
        for (int i = 0; i < 6; ++i) {
            Delayed& c = s.addRoot(std::string(1, static_cast<char>('a' + i))).add<Delayed>();
            c.ticks = &ticks;
            c.id = i;
            c.order = &order;
            d.push_back(&c);
        }
    });
    t.frames(1);
    // Calls due together run in the order they were asked for; later ones after.
    for (int round = 0; round < 3; ++round)
        for (int i = 5; i >= 0; --i) d[i]->callLater<&Delayed::Tick>(round == 1 ? 0.2f : 0.5f);
    d[1]->object().destroy();
    d[4]->object().destroy();
    t.frames(2);  // the destroyed objects and their calls go at the frame's end
    EXPECT_EQ(t.scene().pendingCalls(), 12u);
    t.frames(40);
    EXPECT_EQ(order, (std::vector<int>{5, 3, 2, 0, 5, 3, 2, 0, 5, 3, 2, 0}));
}

// --- instantiate and destroy

class Pointing : public ComponentOf<Pointing> {
public:
    Ref<SceneObject> inside;
    Ref<SceneObject> outside;
    Ref<Pointing> sibling;
    int value = 0;
};

TEST(Instantiate, CopiesComponentsFieldsAndPointsInnerReferencesAtTheCopies) {
    test::TestEngine t;
    SceneObject* tmpl = nullptr;
    SceneObject* world = nullptr;
    t.load("S", [&](Scene& s) {
        world = &s.addRoot("world");
        tmpl = &s.addTemplate("segment");
        SceneObject& child = tmpl->addChild("trigger");
        auto& a = tmpl->add<Pointing>();
        auto& b = child.add<Pointing>();
        a.inside = &child;
        a.outside = world;
        a.sibling = &b;
        a.value = 7;
        child.setLocalPosition({3, 4, 0});
    });
    SceneObject& copy = t.scene().instantiate(*tmpl);
    copy.setPosition({111, 0, 0});
    auto* pa = copy.get<Pointing>();
    ASSERT_NE(pa, nullptr);
    SceneObject* trigger = copy.find("trigger");
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(pa->inside, trigger);
    EXPECT_EQ(pa->outside, world);
    EXPECT_EQ(pa->sibling, trigger->get<Pointing>());
    EXPECT_EQ(pa->value, 7);
    EXPECT_EQ(trigger->position(), (Vec3{114, 4, 0}));
    EXPECT_TRUE(copy.showing());
    EXPECT_FALSE(tmpl->showing());  // templates never show
    EXPECT_EQ(t.scene().find("segment"), &copy);
}

TEST(Destroy, SubtreeGetsNoHooksFromTheCallOnAndIsFreedAtFrameEnd) {
    std::vector<std::string> j;  // outlives the engine, which logs hooks on leaving
    test::TestEngine t;
    SceneObject* root = nullptr;
    t.load("S", [&](Scene& s) {
        root = &s.addRoot("root");
        addRecorder(*root, j, "root");
        addRecorder(root->addChild("kid"), j, "kid");
        addRecorder(s.addRoot("other"), j, "other");
    });
    t.frames(1);
    j.clear();
    root->destroy();
    EXPECT_FALSE(root->showing());
    t.frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"other:frame"}));
    EXPECT_EQ(t.scene().find("root"), nullptr);
    EXPECT_EQ(t.scene().find("kid"), nullptr);
    EXPECT_EQ(t.scene().roots().size(), 1u);
}

// The sweep goes down only where something waits for it; whatever is
// destroyed or removed deep in the tree, in one frame or in later ones, is
// freed at that frame's end, its delayed calls with it, and nothing else.
TEST(Destroy, DeepDestroysAndRemovalsAreFreedFrameAfterFrameAndNothingElse) {
    int ticks = 0;
    test::TestEngine t;
    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    t.load("S", [&](Scene& s) {
        a = &s.addRoot("a");
        b = &s.addRoot("b");
        for (SceneObject* r : {a, b}) {
            SceneObject& mid = r->addChild("mid");
            for (const char* n : {"x", "y", "z"}) mid.addChild(n).add<Delayed>().ticks = &ticks;
        }
    });
    t.frames(1);
    auto at = [](SceneObject* r, const char* n) { return r->find(n); };
    // Frame 1: a child deep in a goes, and a component deep in b.
    at(a, "y")->destroy();
    Delayed* removed = at(b, "x")->get<Delayed>();
    removed->callLater<&Delayed::Tick>(0.05f);
    at(b, "x")->removeComponent(*removed);
    t.frames(1);
    EXPECT_EQ(at(a, "mid")->children().size(), 2u);
    EXPECT_EQ(at(b, "x")->components().size(), 0u);
    EXPECT_EQ(at(b, "mid")->children().size(), 3u);
    EXPECT_EQ(at(a, "z")->components().size(), 1u);
    EXPECT_EQ(t.scene().pendingCalls(), 0u) << "the removed component's call is dropped with it";
    // Frame 2: the same places again, and a whole middle object of b.
    at(a, "z")->destroy();
    at(b, "mid")->destroy();
    t.frames(1);
    EXPECT_EQ(at(a, "mid")->children().size(), 1u);
    EXPECT_EQ(b->children().size(), 0u);
    EXPECT_NE(at(a, "x"), nullptr);
    t.frames(10);
    EXPECT_EQ(ticks, 0) << "a delayed call of a removed component ran";
}

TEST(Lookup, ComponentSearchesAndTagsFollowHierarchyOrder) {
    test::TestEngine t;
    SceneObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    t.load("S", [&](Scene& s) {
        a = &s.addRoot("a");
        b = &a->addChild("b", "Player");
        c = &b->addChild("c");
        d = &a->addChild("d", "Player");
        b->add<Pointing>().value = 1;
        d->add<Pointing>().value = 2;
        c->add<Pointing>().value = 3;
    });
    EXPECT_EQ(a->getInChildren<Pointing>()->value, 1);
    EXPECT_EQ(c->getInParent<Pointing>()->value, 3);
    EXPECT_EQ(c->getInParent<Recorder>(), nullptr);
    std::vector<int> order;
    for (auto* p : a->getAllInChildren<Pointing>()) order.push_back(p->value);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(t.scene().findWithTag("Player"), b);
    b->hide();
    EXPECT_EQ(t.scene().findWithTag("Player"), d);
}

// The scene's camera is the first that shows, in hierarchy order: one
// under a hidden parent, a destroyed one and a removed one are passed over,
// and it follows as they come and go.
TEST(Lookup, TheScenesCameraIsTheFirstShowingOneInHierarchyOrder) {
    test::TestEngine t;
    SceneObject *off = nullptr, *gone = nullptr, *dropped = nullptr, *first = nullptr, *second = nullptr;
    t.load("S", [&](Scene& s) {
        off = &s.addRoot("off");
        off->addChild("deep").addChild("cam").add<Camera>();
        off->setActive(false);
        SceneObject& world = s.addRoot("world");
        gone = &world.addChild("gone");
        gone->add<Camera>();
        dropped = &world.addChild("dropped");
        dropped->add<Camera>();
        first = &world.addChild("rig").addChild("first");
        first->add<Camera>();
        second = &s.addRoot("second");
        second->add<Camera>();
    });
    gone->destroy();
    dropped->removeComponent(*dropped->get<Camera>());
    struct Case {
        const char* what;
        std::function<void()> change;
        const SceneObject* expected;
    };
    const Case cases[] = {
        {"the first showing one below a parent", [] {}, first},
        {"its parent hidden: the next root's", [&] { first->parent()->hide(); }, second},
        {"a hidden subtree shown again", [&] { off->show(); }, off->find("cam")},
        {"that one hidden itself", [&] { off->find("cam")->hide(); }, second},
        {"none showing", [&] { second->hide(); }, nullptr},
        {"the parent shown again", [&] { first->parent()->show(); }, first},
    };
    for (const Case& c : cases) {
        c.change();
        const Camera* cam = t.scene().camera();
        EXPECT_EQ(cam != nullptr ? &cam->object() : nullptr, c.expected) << c.what;
    }
    t.frames(1);  // the destroyed and removed ones freed
    EXPECT_EQ(&t.scene().camera()->object(), first);
}

TEST(Transform, ChildFollowsRotatedParentAndWorldWritesRoundTrip) {
    test::TestEngine t;
    SceneObject *p = nullptr, *c = nullptr;
    t.load("S", [&](Scene& s) {
        p = &s.addRoot("p");
        c = &p->addChild("c");
    });
    p->setPosition({10, 5, 0});
    p->setRotation(90);
    c->setLocalPosition({2, 0, 0});
    EXPECT_NEAR(c->position().x, 10, 1e-5);
    EXPECT_NEAR(c->position().y, 7, 1e-5);
    c->setPosition({0, 0, 0});
    EXPECT_NEAR(c->position().x, 0, 1e-4);
    EXPECT_NEAR(c->position().y, 0, 1e-4);
    c->setRotation(100);
    EXPECT_NEAR(c->localRotation(), 10, 1e-4);
    c->rotateZ(-15);
    EXPECT_NEAR(c->localRotation(), 355, 1e-4);
}

}  // namespace
}  // namespace rl
