/*
 * Feeds pointer events into the engine's input, steps frames and checks which UI object a point
 * hits, which handlers are told and how a held button is drawn. Press, Release and MoveTo queue
 * events, Frame runs the runtime step that delivers them, and listeners append what they hear to
 * one journal shared by the fixture, which Take empties. Expectations therefore follow a feed,
 * Frame, Take order, and leaving out a Take mixes old entries into the next check. The later
 * fixtures build on the first one, adding components with start-up hooks and a small painted scene
 * whose draw list is read back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UI.h"
#include "support/LogCapture.h"

using engine::Input;
using engine::PointerEvent;
using engine::Vector2;

namespace {

// Notes every pointer event it hears as "<name>.<event>".
class Listener : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerExitHandler,
                 public engine::IPointerEnterHandler {
public:
    Listener(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void OnPointerDown(const engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const engine::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const engine::PointerEventData& e) override { Note("click", e); }
    void OnPointerExit(const engine::PointerEventData& e) override { Note("exit", e); }
    void OnPointerEnter(const engine::PointerEventData& e) override { Note("enter", e); }
    // Overwritten by each event, so after a full tap it holds the click's data, not the press's.
    engine::PointerEventData last;
    bool fail = false;

private:
    // Writes the journal entry before it may throw, so a failing listener still shows that it was
    // called.
    void Note(const char* what, const engine::PointerEventData& e) {
        journal_.push_back(name_ + "." + what);
        last = e;
        if (fail) throw std::runtime_error("listener failed");
    }
    // Borrowed from the fixture and shared by its listeners, so entries from different objects
    // stand in the order they were delivered.
    std::vector<std::string>& journal_;
    std::string name_;
};

using Calls = std::vector<std::string>;

class EventSystemTest : public uitest::UiTest {
protected:
    // The game object holds the new component; the pointer returned here is for changing or
    // inspecting it. Two calls on one rectangle give two independent listeners.
    Listener* ListenOn(engine::RectTransform* rect, const char* name) {
        return rect->gameObject()->AddComponent<Listener>(journal, name);
    }
    // Queues the event without delivering it. Tests with one finger leave the id at 0; another id
    // is a separate pointer with its own press.
    void Press(Vector2 at, int id = 0) { Input::Feed({PointerEvent::Kind::Down, id, at}); }
    void Release(Vector2 at, int id = 0) { Input::Feed({PointerEvent::Kind::Up, id, at}); }
    void MoveTo(Vector2 at, int id = 0) { Input::Feed({PointerEvent::Kind::Move, id, at}); }
    void Frame() { runtime.Step(1.0 / 60); }
    // Hands over the entries and leaves the journal empty, so an expectation covers just what was
    // heard since the previous call.
    Calls Take() { return std::exchange(journal, {}); }
    // Turns a miss into the word "nothing", so hits and misses can be compared as text in the same
    // way.
    const char* HitName(Vector2 at) {
        auto* hit = engine::UI::Raycast(at);
        return hit ? hit->gameObject()->name().c_str() : "nothing";
    }

    std::vector<std::string> journal;
};

}  // namespace

TEST_F(EventSystemTest, TheTopmostGraphicInDrawingOrderIsHit) {
    auto* lower = ImageBox("lower", {0, 0}, {100, 100});
    auto* upper = ImageBox("upper", {50, 50}, {100, 100});
    ImageBox("child of lower", {10, 10}, {20, 20}, lower->rectTransform());
    // The boxes overlap from 50 to 100 on both axes, so (75, 75) lies in both and the later
    // sibling wins.
    EXPECT_STREQ(HitName({75, 75}), "upper");
    EXPECT_STREQ(HitName({20, 20}), "child of lower");
    // The child covers 10 to 30 on both axes; (5, 5) is beside it and falls to its parent.
    EXPECT_STREQ(HitName({5, 5}), "lower");
    EXPECT_STREQ(HitName({500, 500}), "nothing");

    // Moved to the front of the sibling order, it is drawn before the other box and so ends up
    // beneath it: order among siblings decides, not order of creation.
    upper->rectTransform()->SetAsFirstSibling();
    EXPECT_STREQ(HitName({75, 75}), "lower");
    // A graphic that is no raycast target is skipped, and the search goes on to what lies under
    // it.
    lower->SetRaycastTarget(false);
    EXPECT_STREQ(HitName({75, 75}), "upper");
    // Transparency does not let the pointer through: invisible blockers are images too.
    upper->SetAlpha(0);
    EXPECT_STREQ(HitName({75, 75}), "upper");

    // A later root canvas lies above the earlier one.
    auto* overlay = engine::CreateUIObject("overlay canvas");
    overlay->gameObject()->AddComponent<engine::Canvas>();
    ImageBox("on overlay", {0, 0}, {1080, 1920}, overlay);
    EXPECT_STREQ(HitName({75, 75}), "on overlay");
}

TEST_F(EventSystemTest, GroupsThatDoNotBlockRaycastsAndMasksLetThePointerThrough) {
    ImageBox("below", {0, 0}, {1080, 1920});
    auto* panel = Box("hidden panel", {0, 0}, {1080, 1920});
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    ImageBox("panel image", {0, 0}, {1080, 1920}, panel);
    EXPECT_STREQ(HitName({10, 10}), "panel image");
    group->SetBlocksRaycasts(false);
    EXPECT_STREQ(HitName({10, 10}), "below");
    // The group still has its blocking switched off, but a disabled group has no say, so the image
    // beneath it is hit again.
    group->SetEnabled(false);
    EXPECT_STREQ(HitName({10, 10}), "panel image");
    // Takes the full-screen panel away, so that the mask checks below have just the bottom image
    // behind the window.
    panel->gameObject()->SetActive(false);

    auto* window = Box("window", {100, 100}, {100, 100});
    window->gameObject()->AddComponent<engine::RectMask2D>();
    // Starts 50 left of the window, so it spans x 50 to 250 while the mask shows 100 to 200. The
    // point (60, 150) is inside the image but outside the mask.
    ImageBox("clipped", {-50, 0}, {200, 100}, window);
    EXPECT_STREQ(HitName({150, 150}), "clipped");
    EXPECT_STREQ(HitName({60, 150}), "below");
}

TEST_F(EventSystemTest, TurnedRectanglesAreHitWhereTheyAreOnScreen) {
    auto* bar = ImageBox("bar", {500, 500}, {200, 20});
    // With the pivot in the middle, the bar is centred on (500, 500) and spans 400 to 600 by 490
    // to 510. The quarter turn swaps those ranges, which brings (500, 580) in and puts (580, 500)
    // out.
    bar->rectTransform()->SetPivot({0.5f, 0.5f});
    bar->rectTransform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_STREQ(HitName({500, 580}), "bar");
    EXPECT_STREQ(HitName({580, 500}), "nothing");
    // Seen edge-on, a rectangle turned a quarter about its vertical axis has no area.
    bar->rectTransform()->SetLocalEulerAngles({0, 90, 0});
    EXPECT_STREQ(HitName({500, 500}), "nothing");
    // At 60 degrees the width shrinks to cos 60 = 0.5 of itself, 100 units, so the centre is
    // covered again.
    bar->rectTransform()->SetLocalEulerAngles({0, 60, 0});
    EXPECT_STREQ(HitName({500, 500}), "bar");
}

TEST_F(EventSystemTest, DownGoesToTheNearestHandlerUpToThePressedOneClickOnlyOverIt) {
    auto* board = ImageBox("board", {0, 0}, {500, 500});
    ListenOn(board->rectTransform(), "board");
    ImageBox("letter", {10, 10}, {50, 50}, board->rectTransform());
    auto* other = ImageBox("other", {600, 0}, {100, 100});
    ListenOn(other->rectTransform(), "other");

    // The point is on the letter, which has no handler, so the press climbs to the board.
    Press({20, 20});
    EXPECT_TRUE(Take().empty()) << "fed events wait for the next frame";
    Frame();
    EXPECT_EQ(Take(), (Calls{"board.down"}));
    Release({650, 50});
    Frame();
    // Lifted over another listener: the up goes to the pressed one, and nobody clicks.
    EXPECT_EQ(Take(), (Calls{"board.up"}));

    // Down on the letter and up on the bare board count as the same place, because both points
    // lead to the same handler. Both events arrive in one frame and keep their order.
    Press({20, 20});
    Release({300, 300});
    Frame();
    EXPECT_EQ(Take(), (Calls{"board.down", "board.up", "board.click"}));

    Press({650, 50}, 3);
    Frame();
    Release({660, 60}, 3);
    Frame();
    auto* listener = other->GetComponent<Listener>();
    EXPECT_EQ(Take(), (Calls{"other.down", "other.up", "other.click"}));
    // The last event heard is the click: it carries the pointer's id and the lifting point, while
    // pressPosition still tells where the finger went down.
    EXPECT_EQ(listener->last.pointerId, 3);
    EXPECT_EQ(listener->last.position, (Vector2{660, 60}));
    EXPECT_EQ(listener->last.pressPosition, (Vector2{650, 50}));
}

TEST_F(EventSystemTest, AHeldPointerTellsWhatItWentDownOnWhenItLeavesAndComesBack) {
    auto* board = ImageBox("board", {0, 0}, {500, 500});
    ListenOn(board->rectTransform(), "board");
    ImageBox("letter", {10, 10}, {50, 50}, board->rectTransform());
    auto* other = ImageBox("other", {600, 0}, {100, 100});
    ListenOn(other->rectTransform(), "other");

    MoveTo({20, 20});
    Frame();
    EXPECT_TRUE(Take().empty()) << "no pointer is down";
    Press({20, 20});
    MoveTo({300, 300});
    Frame();
    EXPECT_EQ(Take(), (Calls{"board.down"})) << "moving over its own child is staying on it";
    // The first move lands on the other listener and the second on nothing. Both are off the
    // board, so the second adds no further exit.
    MoveTo({650, 50});
    MoveTo({900, 900});
    Frame();
    EXPECT_EQ(Take(), (Calls{"board.exit"})) << "once, and the other listener is not told";
    // This point is over the letter again, and coming back to a child counts as coming back to its
    // handler.
    MoveTo({40, 40});
    Frame();
    EXPECT_EQ(Take(), (Calls{"board.enter"}));
    EXPECT_EQ(board->GetComponent<Listener>()->last.pressPosition, (Vector2{20, 20}));
    // Having left in between does not cost the click; what counts is where the pointer is lifted.
    Release({40, 40});
    Frame();
    EXPECT_EQ(Take(), (Calls{"board.up", "board.click"}));
}

TEST_F(EventSystemTest, DisabledFailingAndDestroyedListeners) {
    auto* target = ImageBox("target", {0, 0}, {100, 100});
    auto* first = ListenOn(target->rectTransform(), "first");
    ListenOn(target->rectTransform(), "second");
    first->fail = true;
    // Has to exist before the frame in which the listener throws, or the message would not be
    // captured.
    LogCapture log;
    Press({10, 10});
    Frame();
    // One listener failing does not keep the event from the next.
    EXPECT_EQ(Take(), (Calls{"first.down", "second.down"}));
    EXPECT_TRUE(log.Contains("listener failed"));

    // It heard the press but, once disabled, gets neither the up nor the click; the other listener
    // on the same object still gets both.
    first->SetEnabled(false);
    Release({10, 10});
    Frame();
    EXPECT_EQ(Take(), (Calls{"second.up", "second.click"}));

    Press({10, 10});
    Frame();
    // Drops the press entries, so the final check sees just what happens after the object is
    // destroyed.
    Take();
    engine::Object::Destroy(target->gameObject());
    // Lets a frame pass with the pointer still held, so the release comes when its target is
    // already gone.
    Frame();
    Release({10, 10});
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventSystemTest, ButtonsClickWhileTheyAndTheirGroupsAreInteractable) {
    auto* panel = Box("panel", {0, 0}, {500, 500});
    auto* group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* image = ImageBox("button", {100, 100}, {100, 50}, panel);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Gives the press and the release a frame each. The button covers 100 to 200 by 100 to 150, so
    // (400, 400) is off it.
    const auto tap = [&](Vector2 down, Vector2 up) {
        Press(down);
        Frame();
        Release(up);
        Frame();
    };

    tap({150, 120}, {160, 130});
    EXPECT_EQ(clicks, 1);
    tap({150, 120}, {400, 400});
    EXPECT_EQ(clicks, 1) << "released off the button";
    button->SetInteractable(false);
    tap({150, 120}, {150, 120});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);
    // The button itself is interactable again here, so it is the group above it that stops the
    // click.
    group->SetInteractable(false);
    tap({150, 120}, {150, 120});
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(true);
    tap({150, 120}, {150, 120});
    EXPECT_EQ(clicks, 2);
    // Code may raise the click itself.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, EveryPressEndsInARelease) {
    auto* target = ImageBox("target", {0, 0}, {100, 100});
    ListenOn(target->rectTransform(), "target");
    // The interruptions capture nothing and act on the static Input, so plain function pointers
    // are enough.
    struct Case {
        const char* name;
        void (*interrupt)();
    };
    const Case cases[] = {
        {"focus lost, pointer left the window or the app paused", [] { Input::ReleaseAll(); }},
        {"a second press without a release",
         [] {
             // Same pointer id as the press under way, but at a point that misses the target. The
             // target hears its old press end and nothing of the new one.
             Input::Feed({PointerEvent::Kind::Down, 0, {900, 900}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Press({10, 10});
        Frame();
        EXPECT_EQ(Take(), (Calls{"target.down"}));
        c.interrupt();
        Frame();
        // Lifted where it was, but not by the player: no click.
        EXPECT_EQ(Take(), (Calls{"target.up"}));
        // In the second case the interrupting press is itself still down; ending it here lets the
        // next round start with no pointer held.
        Input::ReleaseAll();
        Frame();
        Frame();
        EXPECT_TRUE(Take().empty());
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

namespace {

// A handler that is set up in its first-frame hook, as a board is built in Start.
class SetUpInStart : public engine::Component, public engine::IPointerDownHandler {
public:
    void Start() override { setUp = true; }
    // Counts a press that comes before Start, an order the flag alone could not reveal once Start
    // has run.
    void OnPointerDown(const engine::PointerEventData&) override { pressesBeforeSetUp += setUp ? 0 : 1; }
    bool setUp = false;
    int pressesBeforeSetUp = 0;
};

// Makes a handler in the late part of a frame, after that frame's first-frame hooks have run.
class LateSpawner : public engine::Component {
public:
    std::function<void()> spawn;
    void LateUpdate() override {
        // Empties spawn before calling it, so the handler is made once although LateUpdate runs
        // again in later frames.
        if (auto make = std::exchange(spawn, nullptr)) make();
    }
};

}  // namespace

TEST_F(EventSystemTest, ComponentsMadeInAnEarlierFrameAreSetUpBeforeThatFramesInputReachesThem) {
    const struct Case {
        const char* name;
        bool madeInsideAFrame;
    } cases[] = {{"made late in a frame", true}, {"made between frames, as a loaded scene is", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the assertion below fails if the spawner never ran.
        SetUpInStart* handler = nullptr;
        const auto make = [&] {
            handler = ImageBox("appearing", {0, 0}, {100, 100})->gameObject()->AddComponent<SetUpInStart>();
        };
        if (c.madeInsideAFrame) {
            // The stored function refers to this round's handler variable, so it must run before
            // the round ends; the next Frame sees to that.
            engine::GameObject::Create("spawner")->AddComponent<LateSpawner>()->spawn = make;
            Frame();
        } else {
            make();
        }
        ASSERT_NE(handler, nullptr);
        Press({10, 10});
        // This one frame has to run Start and deliver the press, in that order.
        Frame();
        EXPECT_TRUE(handler->setUp);
        EXPECT_EQ(handler->pressesBeforeSetUp, 0);
        Release({10, 10});
        Frame();
        // Removes the handler and lets a frame pass, so the next case meets just its own.
        engine::Object::Destroy(handler->gameObject());
        Frame();
    }
}

// --- the pressed look ---

namespace {

// Members are public because the case functions further down reach them through a PressedLookTest
// reference, which protected access would refuse from a derived test.
class PressedLookTest : public EventSystemTest {
public:
    // The order of creation sets the order of the quads in Drawn. The last image is a sibling of
    // the button, not its child, so a press must leave its colour alone.
    PressedLookTest() {
        auto* panel = Box("panel", {0, 0}, {800, 800});
        group = panel->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* plate = ImageBox("button", {100, 100}, {200, 100}, panel);
        plate->SetColor(Paint);
        ImageBox("icon", {10, 10}, {50, 50}, plate->rectTransform())->SetColor(Paint);
        button = plate->gameObject()->AddComponent<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        ImageBox("beside", {400, 100}, {100, 100}, panel)->SetColor(Paint);
    }
    // The colour each quad is drawn with: the button, its icon, the image beside it.
    std::vector<engine::Color> Drawn() {
        engine::DrawList list;
        engine::UI::BuildDrawList(list);
        std::vector<engine::Color> colors;
        // A quad has four vertices, so every fourth one stands for its quad. The panel has no
        // image and adds none: three entries at rest.
        for (std::size_t i = 0; i < list.vertices.size(); i += 4) colors.push_back(list.vertices[i].color);
        return colors;
    }
    // Scales red, green and blue and keeps alpha. With a shade of 0.5, for example, (1, 0.5, 0.25,
    // 0.8) would become (0.5, 0.25, 0.125, 0.8).
    static engine::Color Shaded() {
        const float s = engine::Pressable::PressedShade;
        return {Paint.r * s, Paint.g * s, Paint.b * s, Paint.a};
    }
    std::vector<engine::Color> Pressed() { return {Shaded(), Shaded(), Paint}; }
    static std::vector<engine::Color> AtRest() { return {Paint, Paint, Paint}; }

    static constexpr engine::Color Paint{1, 0.5f, 0.25f, 0.8f};
    // Lies on the icon, which covers 110 to 160 on both axes, so these presses reach the button
    // through its child.
    static constexpr Vector2 On{150, 150};
    // Inside the panel's rectangle but over no image.
    static constexpr Vector2 Off{700, 700};
    engine::CanvasGroup* group = nullptr;
    engine::Button* button = nullptr;
    int clicks = 0;
};

}  // namespace

TEST_F(PressedLookTest, APressedButtonAndWhatIsOnItDrawDarkerWhileThePointerHoldsItThere) {
    EXPECT_EQ(Drawn(), AtRest());
    Press(On);
    Frame();
    EXPECT_EQ(Drawn(), Pressed()) << "from the frame the pointer goes down";
    MoveTo(Off);
    Frame();
    EXPECT_EQ(Drawn(), AtRest()) << "the pointer has left it";
    MoveTo(On);
    Frame();
    EXPECT_EQ(Drawn(), Pressed()) << "and come back";
    Release(On);
    Frame();
    EXPECT_EQ(Drawn(), AtRest());
    EXPECT_EQ(clicks, 1);

    // A second finger lifting leaves the first one's press alone.
    Press(On, 0);
    // At (170, 150), beside the icon but still on the button, which is now held by two pointers.
    Press(On + Vector2{20, 0}, 1);
    Frame();
    Release(On, 1);
    Frame();
    EXPECT_EQ(Drawn(), Pressed());
    // Lifted off the button with no move fed first; the release alone has to end the pressed look.
    Release(Off, 0);
    Frame();
    EXPECT_EQ(Drawn(), AtRest());
}

TEST_F(PressedLookTest, WhatTakesNoPressOrIsGoneWhileHeldShowsNoPressedLook) {
    // Steps run around one press: before it, while it is held, and after its release. The last one
    // undoes the change, since the cases share one scene.
    struct Case {
        const char* name;
        std::function<void(PressedLookTest&)> before;
        std::function<void(PressedLookTest&)> whileHeld;
        std::function<void(PressedLookTest&)> after;
    };
    const auto nothing = [](PressedLookTest&) {};
    const Case cases[] = {
        {"a button switched off", [](PressedLookTest& t) { t.button->SetInteractable(false); }, nothing,
         [](PressedLookTest& t) { t.button->SetInteractable(true); }},
        {"a group that turns interaction off", [](PressedLookTest& t) { t.group->SetInteractable(false); },
         nothing, [](PressedLookTest& t) { t.group->SetInteractable(true); }},
        {"switched off while held", nothing, [](PressedLookTest& t) { t.button->SetInteractable(false); },
         [](PressedLookTest& t) { t.button->SetInteractable(true); }},
        // It hears no release while away and must not come back pressed.
        {"deactivated while held", nothing,
         [](PressedLookTest& t) { t.button->gameObject()->SetActive(false); },
         [](PressedLookTest& t) { t.button->gameObject()->SetActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*this);
        Press(On);
        Frame();
        c.whileHeld(*this);
        // Read without another frame, so a change made while held has to show in the very next
        // draw list.
        const auto held = Drawn();
        Release(On);
        Frame();
        c.after(*this);
        // Taken right after the state is restored, again with no frame between, so a press
        // remembered from before would show here.
        const auto after = Drawn();
        // Usually the button's own quad. When the button is deactivated it and its icon are not
        // drawn, and the first entry is the image beside it, which also keeps the list from being
        // empty.
        EXPECT_EQ(held.front(), Paint) << "held";
        EXPECT_EQ(after, AtRest());
    }
}
