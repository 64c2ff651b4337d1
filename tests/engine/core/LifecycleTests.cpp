/*
 * Checks when, and in which order, the engine calls components and modules. Test components write
 * each call into a journal, and a test compares the calls made since it last emptied it, so a
 * missing, extra or misplaced call shows up. Objects are created without naming a runtime: they
 * join the one that exists, which is why a test needs a live Runtime first and why there can be
 * only one. Some calls come at once, inside AddComponent or SetActive, while others wait for Step,
 * and many tests turn on that difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "support/LogCapture.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// Writes every lifecycle call into a shared journal as "<name>.<call>".
class Recorder : public engine::Component {
public:
    // Keeps a reference to the journal, which must therefore outlive the component, including the
    // calls made while it is destroyed.
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "FocusLost"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Paused" : "Resumed"); }
    void OnApplicationQuit() override { Note("Quit"); }

    // A designer value a template sets before the object wakes.
    int designerValue = 0;
    // Starts at -1 so that "Awake has not run" differs from "Awake saw the default 0".
    int valueSeenInAwake = -1;

private:
    void Note(const char* call) {
        // Compared as a string, since comparing two char pointers would compare addresses.
        if (std::string(call) == "Awake") valueSeenInAwake = designerValue;
        journal_.push_back(name_ + "." + call);
    }
    std::vector<std::string>& journal_;
    std::string name_;
};

// Members are destroyed in reverse order, so the journal must be declared before the runtime:
// tearing the runtime down still sends OnDisable and OnDestroy into it.
class LifecycleTest : public ::testing::Test {
protected:
    // Empties the journal as it returns it, so the next expectation covers only later calls.
    // Called for its effect alone, it discards the setup's calls.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
    Runtime runtime;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, LiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    auto* object = GameObject::Create("a");
    object->AddComponent<Recorder>(journal, "a");
    // No step has run yet: both calls happen inside AddComponent, while Start waits for the next
    // frame.
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    runtime.Step(0.1);
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    runtime.Step(0.1);
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateWakesOnlyWhenBuiltSoDesignerValuesAreSeenInAwake) {
    // Objects created inside the function stay asleep until it returns. That leaves time to set
    // fields after AddComponent and still have Awake see them, which a live object does not allow.
    auto* recorder = engine::Instantiate([&] {
        auto* root = GameObject::Create("root");
        auto* r = root->AddComponent<Recorder>(journal, "root");
        auto* child = GameObject::Create("child", root);
        child->AddComponent<Recorder>(journal, "child");
        EXPECT_TRUE(journal.empty()) << "nothing wakes while the template builds";
        r->designerValue = 7;
        return r;
    });
    EXPECT_EQ(recorder->valueSeenInAwake, 7);
    // The parent gets both its calls before the child gets its first.
    EXPECT_EQ(Take(), (Calls{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenActivatedAndDeactivationDisables) {
    auto* object = GameObject::Create("a");
    // Must come before AddComponent, which would otherwise wake the component at once.
    object->SetActive(false);
    object->AddComponent<Recorder>(journal, "a");
    runtime.Step(0.1);
    EXPECT_TRUE(Take().empty());

    object->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    runtime.Step(0.1);
    // Discards the first frame's Start, Update and LateUpdate, so that a second Start would stand
    // out below.
    Take();
    object->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
    object->SetActive(true);
    runtime.Step(0.1);
    EXPECT_EQ(Take(), (Calls{"a.OnEnable", "a.Update", "a.LateUpdate"})) << "no second Awake or Start";
}

TEST_F(LifecycleTest, ChildOfInactiveParentFollowsTheParent) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>(journal, "child");
    Take();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own switch stays on while its parent is off; activity in the hierarchy needs
    // both.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (Calls{"child.OnDisable"}));
    // Switching off a child that is already inactive through its parent brings no second
    // OnDisable.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(Take().empty()) << "the child itself is still off";
}

TEST_F(LifecycleTest, DisabledComponentAwakesButGetsNoEnableStartOrUpdate) {
    auto* recorder = engine::Instantiate([&] {
        auto* r = GameObject::Create("a")->AddComponent<Recorder>(journal, "a");
        // Done inside the template, before anything wakes; on a live object OnEnable would already
        // have run. Awake depends on the object being active, not on the component being enabled.
        r->SetEnabled(false);
        return r;
    });
    runtime.Step(0.1);
    EXPECT_EQ(Take(), (Calls{"a.Awake"}));
    recorder->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"a.OnEnable"}));
    runtime.Step(0.1);
    // Start was put off, not lost: it comes in the first frame after the component is enabled.
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
    recorder->SetEnabled(false);
    runtime.Step(0.1);
    EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndHandlesThenReadEmpty) {
    auto* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>(journal, "parent");
    auto* child = GameObject::Create("child", parent);
    engine::Handle<Recorder> childRecorder = child->AddComponent<Recorder>(journal, "child");
    engine::Handle<GameObject> parentHandle = parent;
    // Gets Start out of the way, so the next step shows only a normal frame followed by the
    // destruction.
    runtime.Step(0.1);
    Take();

    engine::Object::Destroy(parent);
    EXPECT_TRUE(parentHandle) << "still there until the frame ends";
    runtime.Step(0.1);
    // Both objects still get their full last frame. Each phase runs through parent and child
    // before the next begins, so no OnDestroy comes until both are disabled. After this step the
    // raw pointers must not be used; only the handles can tell that the objects are gone.
    EXPECT_EQ(Take(), (Calls{"parent.Update", "child.Update", "parent.LateUpdate", "child.LateUpdate",
                             "parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(childRecorder.get(), nullptr);
    // Access through an empty handle throws instead of touching freed memory.
    EXPECT_THROW(childRecorder->designerValue = 1, engine::NullReferenceError);
    EXPECT_TRUE(runtime.roots().empty());
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsObject) {
    auto* object = GameObject::Create("a");
    auto* recorder = object->AddComponent<Recorder>(journal, "a");
    Take();
    engine::Object::Destroy(recorder);
    engine::Object::Destroy(recorder);  // twice is harmless
    runtime.Step(0.1);
    // Destroyed before its first frame, the component still gets Start and one round of updates,
    // because removal waits for the frame's end. The second Destroy adds no second OnDestroy.
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_FALSE(object->IsDestroyed());
}

// Without Awake there is nothing to undo, so neither OnDisable nor OnDestroy is sent.
TEST_F(LifecycleTest, ObjectNeverWokenIsDestroyedWithoutCalls) {
    auto* object = GameObject::Create("a");
    object->SetActive(false);
    object->AddComponent<Recorder>(journal, "a");
    engine::Object::Destroy(object);
    runtime.Step(0.1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, ApplicationNotificationsReachAwakeComponentsOnActiveObjects) {
    GameObject::Create("a")->AddComponent<Recorder>(journal, "a");
    auto* off = GameObject::Create("off");
    off->AddComponent<Recorder>(journal, "off");
    // This component has been awake, so only its object's inactivity keeps the notifications from
    // it.
    off->SetActive(false);
    Take();
    runtime.SendApplicationFocus(false);
    runtime.SendApplicationPause(true);
    runtime.SendApplicationQuit();
    EXPECT_EQ(Take(), (Calls{"a.FocusLost", "a.Paused", "a.Quit"}));
    EXPECT_TRUE(runtime.paused());
}

// A full-screen ad covers the game as another app would on a phone: the application pauses as when
// the platform pauses it, once however many causes overlap, and game time stands still while real
// time runs on.
TEST_F(LifecycleTest, ACoverPausesTheApplicationAsThePlatformDoesAndOnlyGameTimeStandsStill) {
    struct Listening : engine::Module {
        std::vector<bool> heard;
        void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    };
    auto* module = runtime.AddModule<Listening>();
    GameObject::Create("a")->AddComponent<Recorder>(journal, "a");
    runtime.Step(0.1);
    Take();
    bool gameTimer = false, realTimer = false;
    runtime.PostDelayed(0.5, engine::Clock::Game, [&] { gameTimer = true; });
    runtime.PostDelayed(0.5, engine::Clock::Real, [&] { realTimer = true; });
    // Baselines are read after a first step and before the cover, so the checks below measure only
    // what passes under it.
    const double gameTime = runtime.gameTime(), realTime = runtime.realTime();

    runtime.SetCovered(true);
    EXPECT_TRUE(runtime.paused());
    runtime.SendApplicationPause(true);   // minimised under the ad
    // The platform's cause ends while the cover remains, so the pause must last until no cause is
    // left. A single flag set by both callers would resume the game here.
    runtime.SendApplicationPause(false);  // and back: the ad still covers the game
    EXPECT_TRUE(runtime.paused());
    // One second in ten steps, twice the delay of both timers, yet only the one on the real clock
    // may fire.
    for (int i = 0; i < 10; ++i) runtime.Step(0.1);
    // Compared exactly, because nothing may be added to game time; real time gets a tolerance, as
    // ten additions of 0.1 round.
    EXPECT_EQ(runtime.gameTime(), gameTime) << "game time stands still";
    EXPECT_EQ(runtime.deltaTime(), 0);
    EXPECT_NEAR(runtime.realTime(), realTime + 1.0, 1e-9) << "real time runs on";
    EXPECT_FALSE(gameTimer);
    EXPECT_TRUE(realTimer);
    runtime.SetCovered(false);
    EXPECT_FALSE(runtime.paused());
    // None of the game timer's 0.5 s had passed, so this one step brings it exactly due.
    runtime.Step(0.5);
    EXPECT_TRUE(gameTimer) << "and goes on from where it stood";

    Calls calls;
    // Keeps only the pause calls, so the test does not depend on what else the component receives
    // while covered.
    for (const auto& call : Take())
        if (call == "a.Paused" || call == "a.Resumed") calls.push_back(call);
    EXPECT_EQ(calls, (Calls{"a.Paused", "a.Resumed"})) << "one pause for the two causes";
    EXPECT_EQ(module->heard, (std::vector<bool>{true, false})) << "the engine's modules hear it too";
}

TEST_F(LifecycleTest, FailingUpdateIsLoggedAndTheFrameGoesOn) {
    struct Failing : engine::Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    GameObject::Create("bad")->AddComponent<Failing>();
    // Created after the failing object, so its update shows that the exception ended one
    // component's call and not the whole walk.
    GameObject::Create("good")->AddComponent<Recorder>(journal, "good");
    runtime.Step(0.1);
    EXPECT_TRUE(log.Contains("Failing") && log.Contains("boom"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "good.Update"), journal.end());
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveObjects) {
    // Created first, so a search that ignored activity would find this one. The match that counts
    // sits on a child, so the search must go below the root objects.
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>(journal, "hidden");
    hidden->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    auto* parent = GameObject::Create("parent");
    auto* found = GameObject::Create("child", parent)->AddComponent<Recorder>(journal, "child");
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), found);
    EXPECT_EQ(runtime.FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, SiblingOrderAndReparenting) {
    auto* parent = GameObject::Create("parent");
    auto* a = GameObject::Create("a", parent);
    auto* b = GameObject::Create("b", parent);
    auto* c = GameObject::Create("c", parent);
    // The order goes from a, b, c to c, a, b, and with a moved last to c, b, a, which puts b at
    // index 1.
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), c);
    a->SetAsLastSibling();
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(b->GetSiblingIndex(), 1);

    auto* other = GameObject::Create("other");
    other->SetActive(false);
    b->AddComponent<Recorder>(journal, "b");
    Take();
    // Moving an active object under an inactive parent disables it at once, just as switching the
    // parent off would.
    b->SetParent(other);
    EXPECT_EQ(Take(), (Calls{"b.OnDisable"}));
    EXPECT_EQ(b->parent(), other);
    EXPECT_EQ(parent->childCount(), 2);
    // A parent placed under its own child would close the hierarchy into a ring, so the call is
    // refused.
    EXPECT_THROW(parent->SetParent(a), std::invalid_argument);
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsTheMarkedOnes) {
    // Registering only stores the function; the objects are created when LoadScene runs it. Called
    // outside a frame, as here, the load is complete on return.
    runtime.RegisterScene(0, "Start", [&] {
        auto* kept = GameObject::Create("kept");
        kept->AddComponent<Recorder>(journal, "kept");
        kept->DontDestroyOnLoad();
        GameObject::Create("first")->AddComponent<Recorder>(journal, "first");
    });
    runtime.RegisterScene(1, "Main", [&] { GameObject::Create("second")->AddComponent<Recorder>(journal, "second"); });
    runtime.LoadScene(0);
    EXPECT_EQ(runtime.activeSceneIndex(), 0);
    EXPECT_EQ(Take(), (Calls{"kept.Awake", "kept.OnEnable", "first.Awake", "first.OnEnable"}));

    // Asks for the load from inside an update, where replacing the objects at once would destroy
    // the very component that is running.
    struct Loader : engine::Component {
        void Update() override { Runtime::Current().LoadScene(1); }
    };
    GameObject::Create("loader")->AddComponent<Loader>();
    runtime.Step(0.1);
    auto calls = Take();
    // The load happens after the frame's updates.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
              (Calls{"first.OnDisable", "first.OnDestroy", "second.Awake", "second.OnEnable"}));
    EXPECT_EQ(runtime.activeSceneName(), "Main");
    // The loader was not marked to stay, so it went with the old scene, leaving "kept" and
    // "second".
    ASSERT_EQ(runtime.roots().size(), 2u);
    EXPECT_EQ(runtime.roots()[0]->name(), "kept");
    EXPECT_THROW(runtime.LoadScene(9), std::out_of_range);
}

TEST(RuntimeTest, ShutdownDestroysWhatIsLeftAndOnlyOneRuntimeExistsAtATime) {
    // Declared outside the block because the runtime's destructor still writes to it through the
    // recorder.
    std::vector<std::string> journal;
    {
        Runtime runtime;
        // The refused runtime must leave the first one in place, as the next line creates an
        // object in it.
        EXPECT_THROW(Runtime second, std::logic_error);
        GameObject::Create("a")->AddComponent<Recorder>(journal, "a");
        journal.clear();
    }
    EXPECT_EQ(journal, (Calls{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(Runtime::Exists());
    Runtime again;  // a new one may follow
    EXPECT_TRUE(Runtime::Exists());
}

TEST(RuntimeTest, ModuleAddedDuringAModuleStepTakesItsTurnsFromTheNextStep) {
    struct Counter : engine::Module {
        int updates = 0;
        void PreUpdate() override { ++updates; }
    };
    struct Adder : engine::Module {
        // Also guards against repeats: once set, later steps add no more modules. It ends up
        // pointing to the last of the sixteen.
        Counter* added = nullptr;
        void PreUpdate() override {
            // Enough additions to move the module list in memory while it is being walked.
            if (!added)
                for (int i = 0; i < 16; ++i) added = Runtime::Current().AddModule<Counter>();
        }
    };
    Runtime runtime;
    auto* adder = runtime.AddModule<Adder>();
    runtime.Step(0.1);
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->added->updates, 0) << "not within the walk that added it";
    runtime.Step(0.1);
    // Exactly one turn after two steps: the module missed the walk that added it and joined the
    // next.
    EXPECT_EQ(adder->added->updates, 1);
}
