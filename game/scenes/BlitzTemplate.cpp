/*
 * Builds the Blitz screen as one object tree and hands its parts to a BlitzWordsTimer, which is
 * the link between them: the panel, the intro lines, the canvas groups and the confetti are all
 * stored in its fields. The timer is therefore added before the helpers run, and each helper fills
 * its own share. The BlitzGameplay added last gets the finished timer, and the shared mode setup
 * then completes it. Texts that change during play start empty here.
 */
#include "scenes/BlitzTemplate.h"

#include <string>

#include "Gameplay/Blitz/BlitzGameplay.h"
#include "Gameplay/Blitz/BlitzWordsTimer.h"
#include "Gameplay/GameField/FieldGrid.h"
#include "Gameplay/GameField/GameField.h"
#include "Gameplay/WinAnimations/WinAnimationReferences.h"
#include "UIOther/CopySizeAndPos.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask2D.h"
#include "scenes/Art.h"
#include "scenes/BoardTemplates.h"
#include "scenes/DangerPulse.h"
#include "scenes/ModeLayout.h"
#include "scenes/UiBuild.h"

namespace Scenes {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace ModeLayout;
using UiBuild::Anchored;
using UiBuild::Ink;

// --- the panel: progress and record along the top, the word in the middle, the clock below ---
constexpr float TopRowHeight = 64;
constexpr float TopRowTop = 22;
constexpr float ProgressFontSize = 48;
constexpr float RecordFontSize = 38;
constexpr Vector2 WordSize{ContentWidth - 2 * PanelPadding, 116};
// The top row ends at 22 + 64 = 86 units below the panel's top, so the word's box, from 92 to 208,
// starts 6 units under it.
constexpr float WordTop = 92;
constexpr float WordFontSize = 88;
constexpr float BarHeight = 52;
// The bar reaches from 40 to 92 above the panel's bottom. With the word's box ending 208 below the
// top, a panel lower than 300 would make the two overlap.
constexpr float BarBottom = 40;
constexpr float SecondsWidth = 120;
constexpr float SecondsFontSize = 64;
// On a panel ContentWidth wide this leaves 16 units between the bar's right end and the seconds'
// box.
constexpr float BarWidth = ContentWidth - 2 * PanelPadding - SecondsWidth - 16;
// The capsule sprite's 68-pixel ends make half circles on a bar this tall.
constexpr float BarPixelsPerUnit = 68 / (BarHeight / 2);

// Darker than the accent, so the seconds in the fill's colour read on the white panel.
constexpr Color TimerColor{0.10f, 0.38f, 0.82f, 1};
constexpr Color TimerBackgroundColor{0.86f, 0.90f, 0.97f, 1};
constexpr Color DangerTimerColor{0.80f, 0.22f, 0.08f, 1};
constexpr Color DangerTimerBackgroundColor{0.99f, 0.87f, 0.83f, 1};
constexpr Color ProgressColor{0.10f, 0.38f, 0.82f, 1};

// --- the intro lines over the board ---
constexpr Vector2 IntroLineSize{920, 260};
constexpr float LevelNumAndTimeFontSize = 72;
constexpr float CallFontSize = 104;
constexpr Color GoodJobColor{0.0f, 0.47f, 0.33f, 1};
constexpr const char* LetsGoText = "Поехали!";
constexpr const char* GoodJobText = "Отлично!";

// A run ends only when a word's time runs out; the win stripe says so.
constexpr const char* TimeUpStripeWords = "Время вышло!";

// --- the confetti: a cannon at each lower corner of the board, shooting up and inwards ---
constexpr Vector2 CannonSize{80, 80};
constexpr float CannonInset = 90;

engine::CanvasGroup* Group(RectTransform* rect) {
    return rect->gameObject()->AddComponent<engine::CanvasGroup>();
}

// The intro lines share one centred box and would overlap if shown together, so each starts at
// alpha 0 and has to be raised by whoever shows it.
engine::Text* IntroLine(const std::string& name, RectTransform* parent, float fontSize, Color color,
                        const std::string& text = "") {
    auto* label = UiBuild::Label(UiBuild::Box(name, parent, {0, 0}, IntroLineSize), text, fontSize, color);
    label->SetAlpha(0);
    return label;
}

// The bar's background, and over it the fill inside the mask that clips it from the right.
void CreateBar(BlitzWordsTimer& timer, RectTransform* parent) {
    auto* bar =
        Anchored("TimerBar", parent, {0, 0}, {0, 0}, {PanelPadding, BarBottom}, {BarWidth, BarHeight});
    timer.backgroundTimerImage = UiBuild::Picture(bar, "capsule", TimerBackgroundColor);
    // 68 / 26 is about 2.62. The fill below needs the same multiplier, or its rounded ends would
    // not match the background's.
    timer.backgroundTimerImage->SetPixelsPerUnitMultiplier(BarPixelsPerUnit);
    timer.backgroundTimerImage->SetRaycastTarget(false);
    // The fill is stretched over the mask, not over the bar directly, so clipping can shorten what
    // is seen without squeezing the capsule's shape.
    auto* mask = UiBuild::StretchedObject("FillMask", bar);
    timer.timerFillMask = mask->gameObject()->AddComponent<engine::RectMask2D>();
    timer.foregroundTimerImage =
        UiBuild::Picture(UiBuild::StretchedObject("Fill", mask), "capsule", TimerColor);
    timer.foregroundTimerImage->SetPixelsPerUnitMultiplier(BarPixelsPerUnit);
    timer.foregroundTimerImage->SetRaycastTarget(false);
    // The normal pair repeats the colours the pictures start with, so the timer can return to them
    // after showing the danger pair.
    timer.defaultTimerColor = TimerColor;
    timer.defaultTimerBackgroundColor = TimerBackgroundColor;
    timer.dangerTimerColor = DangerTimerColor;
    timer.dangerTimerBackgroundColor = DangerTimerBackgroundColor;

    // The pivot is at half height, so the seconds centre on the bar's middle: 40 + 26 = 66 above
    // the panel's bottom, though their box is taller than the bar.
    auto* seconds = Anchored("Seconds", parent, {1, 0}, {1, 0.5f}, {-PanelPadding, BarBottom + BarHeight / 2},
                             {SecondsWidth, 84});
    timer.time = UiBuild::Label(seconds, "", SecondsFontSize, TimerColor, engine::HorizontalAlignment::Right);
    timer.time->SetWordWrapping(false);

    auto* pulse = parent->gameObject()->AddComponent<DangerPulse>();
    pulse->timer = &timer;
    pulse->targets = {seconds, bar};
}

void CreatePanel(BlitzWordsTimer& timer, RectTransform* panel) {
    // The record hangs on the panel itself, outside the canvas group made below, so fading the
    // word and the timer leaves it visible.
    auto* record = Anchored("Record", panel, {1, 1}, {1, 1}, {-PanelPadding, -TopRowTop},
                            {ContentWidth / 2, TopRowHeight});
    timer.levelRecord =
        UiBuild::Label(record, "", RecordFontSize, MutedInk, engine::HorizontalAlignment::Right);

    // One group over the progress, the word and the bar lets a single alpha fade them together.
    auto* group = UiBuild::StretchedObject("WordAndTimer", panel);
    timer.wordAndTimerCanvasGroup = Group(group);
    auto* progress = Anchored("Progress", group, {0, 1}, {0, 1}, {PanelPadding, -TopRowTop},
                              {ContentWidth / 3, TopRowHeight});
    timer.wordsProgress =
        UiBuild::Label(progress, "", ProgressFontSize, ProgressColor, engine::HorizontalAlignment::Left);
    auto* word = Anchored("CurrentWord", group, {0.5f, 1}, {0.5f, 1}, {0, -WordTop}, WordSize);
    timer.currentWord = UiBuild::Label(word, "", WordFontSize, Ink);
    timer.currentWord->SetWordWrapping(false);
    CreateBar(timer, group);
}

// A white panel under the board that takes the board background's place and size, so the intro
// lines stand on white while the board is hidden.
void CreateIntro(BlitzWordsTimer& timer, const Frame& frame) {
    auto* boardBackground = frame.board->FieldGrid()->backgroundImage.get();
    // The pivot is copied too, because equal positions and sizes cover the same area only when
    // both rectangles are placed by the same pivot.
    auto* backdrop = Anchored("IntroBackdrop", frame.boardStrip, {0.5f, 0.5f}, boardBackground->pivot(),
                              {0, 0}, boardBackground->sizeDelta());
    // The first sibling is drawn first, so the backdrop stays beneath the board although it is
    // created after it.
    backdrop->SetAsFirstSibling();
    UiBuild::Picture(backdrop, "panel", PanelColor)->SetRaycastTarget(false);
    auto* follow = backdrop->gameObject()->AddComponent<CopySizeAndPos>();
    follow->target = boardBackground;
    follow->copyPos = true;
    follow->copySizeX = true;
    follow->copySizeY = true;

    auto* lines = UiBuild::StretchedObject("IntroLines", frame.boardStrip);
    timer.levelNumAndTimeText = IntroLine("LevelNumAndTime", lines, LevelNumAndTimeFontSize, Ink);
    timer.goodJobText = IntroLine("GoodJob", lines, CallFontSize, GoodJobColor, GoodJobText);
    timer.letsGoText = IntroLine("LetsGo", lines, CallFontSize, ProgressColor, LetsGoText);

    // The letters with the area that takes the board's presses, so a hidden board takes none; and
    // the capsules with the find-letter marks.
    timer.gridCanvasGroup = Group(engine::GetRectTransform(frame.board->gameObject()));
    // This parent lies inside the board's own object, so its group is nested in the one above.
    timer.selectionsCanvasGroup = Group(frame.board->oldSelectionsParent.get());
}

// The anchor picks the corner and the side: 0 moves the cannon 90 units right of the left edge, 1
// moves it 90 units left of the right edge.
engine::ParticleSystem* Cannon(const std::string& name, RectTransform* parent, float anchorX,
                               float direction) {
    const float side = anchorX < 0.5f ? 1.0f : -1.0f;
    auto* rect =
        Anchored(name, parent, {anchorX, 0}, {0.5f, 0.5f}, {side * CannonInset, CannonInset}, CannonSize);
    auto* effect = rect->gameObject()->AddComponent<engine::ParticleSystem>();
    auto& s = effect->settings;
    s.count = 80;
    s.lifetimeMin = 1.6f;
    s.lifetimeMax = 2.4f;
    s.speedMin = 1300;
    s.speedMax = 2000;
    s.direction = direction;
    s.spread = 35;
    s.gravity = 1600;
    s.sizeMin = 22;
    s.sizeMax = 34;
    // Alpha is forced to 1, so the confetti is opaque whatever alpha the capsule colours carry.
    for (const Color& color : CapsuleColors) s.colors.push_back(color.WithAlpha(1));
    s.sprite = Art::Get("confetti");
    // Switched off only after the settings are filled in; the effect waits for its object to be
    // activated.
    rect->gameObject()->SetActive(false);
    return effect;
}

}  // namespace

Gameplay* CreateBlitzGameplay(RectTransform* parent) {
    return engine::Instantiate([parent] {
        Frame frame = CreateFrame("BlitzGameplay", parent);
        auto* object = frame.root->gameObject();
        auto* timer = object->AddComponent<BlitzWordsTimer>();
        // Filled in by CreateTopBarLabel and needed again by SetUpMode, so the label has to be
        // made first.
        RectTransform* pill = nullptr;
        timer->levelNum = CreateTopBarLabel(frame.root, &pill);
        CreatePanel(*timer, frame.panel);
        CreateIntro(*timer, frame);
        auto* confetti = UiBuild::StretchedObject("Confetti", frame.boardStrip);
        // The angles mirror each other about straight up, 90: 75 leans right from the left corner,
        // 105 leans left from the right one.
        timer->confetti = {Cannon("Left", confetti, 0, 75), Cannon("Right", confetti, 1, 105)};

        auto* blitz = object->AddComponent<BlitzGameplay>();
        blitz->wordsTimer = timer;
        SetUpMode(*blitz, frame, pill)->winStripeWords = TimeUpStripeWords;
        // The cast makes the builder return the base type this function promises, not
        // BlitzGameplay.
        return static_cast<Gameplay*>(blitz);
    });
}

}  // namespace Scenes
