#pragma once
// The contract every game mode fulfils: the level's words and their link to the save record, the
// wiring to the board's selections and to the hint and rotate buttons, storing the level in
// progress whenever it changes, and handing the board over at the level end. The modes add the
// rules: the verdict, what a level end credits, which word a find-letter hint picks.
#include <functional>
#include <optional>

#include "Gameplay/GameField/FlierTemplate.h"
#include "Gameplay/GameField/FlyingLetter.h"
#include "Gameplay/GameField/GameField.h"
#include "Gameplay/GameField/Word.h"
#include "Gameplay/WinAnimations/WinAnimationReferences.h"
#include "Levels/Level.h"
#include "Levels/PlayerSaveData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class GameplayPanel;

class Gameplay : public engine::Component {
public:
    // Sent once per level end through the mode's level-end event.
    struct LevelEndInfo {
        int CompletedWords = 0;
        int StarMultiplier = 0;
        bool ShowStars = false;
    };

    // Designer values: the mode's board (with its hint-button row), the flier of found letters and
    // what the level-end sequence moves.
    engine::Handle<::GameField> gameField;
    FlierTemplate<FlyingLetter> flyingLetterTemplate;
    engine::Handle<WinAnimationReferences> animationReferences;

    // Raised once, last, by the mode's level end.
    engine::Event<const LevelEndInfo&> OnLevelEnd;
    // The level in progress changed and is to be stored.
    static inline engine::Event<> OnLevelChanged;

    // Throws NullReferenceError when the template left it unset.
    WinAnimationReferences& AnimationReferences() const { return *animationReferences; }

    // Called by the gameplay screen right after it created the mode (its enable hook has run). The
    // base keeps the two references and sets up `words`; the modes then build or restore the board.
    virtual void Initialize(const Level& level, engine::RectTransform* flyingLettersParent,
                            GameplayPanel* newGameplayPanel);
    // The board's verdict request; the mode answers with GameField::EndSelection exactly once.
    virtual void OnGameFieldSelectionEnd(const GameField::SelectionInfo& selectionInfo);
    // The level is over: the board goes to the level-end references and the save record is
    // cleared. Overrides call this first and raise OnLevelEnd last.
    virtual void LevelEnd();
    // Listener of OnLevelChanged: the board snapshot and the word array go into the save record.
    // Stores nothing once the level has ended, so a late board action cannot bring a finished
    // level back.
    virtual void SaveLevel();
    virtual void ResetLevelSave();
    // The find-letter button's action and gate.
    virtual void UseHint() = 0;
    virtual bool CanUseHint() = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The running mode's save record in the live save document (not a copy).
    PlayerSaveData::GameplayLevelInfo& currentGameplayLevelInfo() const;
    // A find-letter mark on the word's first cell: queued for the restore step of a resumed board
    // (`fromSave`), or drawn now, stored, and the word's text marked highlighted.
    void UseHintOnWord(const Word& word, bool fromSave);
    bool levelEnded() const { return levelEnded_; }
    // A flying copy of every selected letter, from its cell to where `landing(i)` sends letter i,
    // with the coin `coin(i)` when there is one; the letters fly together, and the sequence
    // completes when the last has landed.
    engine::Sequence FlySelectedLetters(
        const GameField::SelectionInfo& selectionInfo,
        const std::function<FlyingLetter::FlyingLetterData(int)>& landing,
        const std::function<std::optional<FlyingCoin::FlyingCoinData>(int)>& coin) const;

    // The level's words in the level's order; once stored, the very array of the save record.
    WordArray words;
    engine::Handle<engine::RectTransform> flyingLetterParent;
    engine::Handle<GameplayPanel> gameplayPanel;

private:
    // Refused once the level has ended: the board has been handed to the level-end sequence.
    void RotateField();
    // The level's words in a new array, every flag clear. A word its grid does not hold could
    // never be found, so it is left out (logged) and the level stays finishable; a text listed
    // twice, which the level locates once, stays in with the located entry's cells.
    static WordArray WordsOf(const Level& level);

    bool levelEnded_ = false;
    engine::Handle<::GameField> subscribedField;
    engine::ListenerId selectionListener = 0;
    engine::ListenerId rotateListener = 0;
    engine::ListenerId hintListener = 0;
    engine::ListenerId levelChangedListener = 0;
};

// A mode's template: builds the mode's whole object tree under `parent` and returns its mode.
using GameplayTemplate = std::function<Gameplay*(engine::RectTransform* parent)>;
