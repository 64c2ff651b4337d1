#pragma once
// One cell of the board: the letter it shows, the level letter and cell it stands for, the flags
// the board saves, and the cell's own animations (the touch bounce, the fall-off under the magic
// wand, the light-up and fade of the level end).
#include "Levels/Level.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

class FieldLetter : public engine::Component {
public:
    // Designer values. Every animation moves `text`; it rests at anchored (0, 0) and scale 1.
    engine::Handle<engine::Text> text;
    // The removed cell's ghost, hidden until the magic wand takes the letter.
    engine::Handle<engine::Text> backgroundText;
    float scaleBounce = 1;
    float posBounce = 0;
    float AnimationTime = 0;
    float shakeTime = 0;
    float shakeStrength = 100;
    int shakeVibrato = 100;
    float shakeRandomnes = 90;
    float fallDownJumpXDistance = 0;
    float fallDownJumpForce = 0;
    float fallDownJumpTime = 0;
    float rotationAngle = 0;
    float rotationTime = 0;

    // Under a found word's capsule; the board writes it.
    bool oqupiedBySelection = false;

    engine::Vector2Int BoardIndex() const { return boardIndex; }
    // The level's own character (lower case); selected words and saved boards are built from it.
    char16_t Letter() const { return letter; }
    // Part of some word of the level, found or not.
    bool OqupiedByWord() const { return oqupiedByWord; }
    bool RemovedFromField() const { return removedFromField; }
    bool CanRemoveFromField() const { return !oqupiedByWord && !removedFromField; }
    float FontSize() const { return text->fontSize(); }
    // World position of the bottom-left corner of the shown letter, where a flying copy starts.
    engine::Vector3 BottomLeftPos() const;

    void Init(const Level::Letter& levelLetter, engine::Vector2Int newBoardIndex);
    // The magic wand's removal: a shake, then a jump off the bottom of the screen with a turn.
    void RemoveFromField();
    // The removed state at once, for boards rebuilt from saved or turned flags.
    void RemoveImmediately();
    // The touch bounce with the click sound; a running bounce is cut back to rest first.
    void AnimateBounce();
    engine::Tweener DoLightUp();
    engine::Tweener DoFade();

private:
    engine::Vector2Int boardIndex;
    char16_t letter = 0;
    bool oqupiedByWord = false;
    bool removedFromField = false;
    engine::Sequence scaleAnim;
    engine::Sequence posAnim;
};
