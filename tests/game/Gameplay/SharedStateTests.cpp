// The values the board, the modes and the screens share.
#include <gtest/gtest.h>

#include "Gameplay/GameplayHintTutorial.h"
#include "Levels/SaveSystem.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/OtherPanels/RateUsPanel.h"
#include "UIPanels/OtherPanels/WinPanels/BlitzWinPanelContent.h"

// Record 12 shows that the question belongs to exactly 11 and 30 and does not stay open in
// between. The last two cases repeat those records with a rating given, which must silence both.
TEST(SharedStateTest, RatingIsAskedForAtRecordsElevenAndThirtyUntilGiven) {
    engine::Runtime runtime;
    auto& data = SaveSystem::SaveData();
    struct Case {
        int record;
        bool gotRate;
        bool asks;
    };
    for (const Case& c : {Case{10, false, false}, Case{11, false, true}, Case{12, false, false}, Case{30, false, true},
                          Case{11, true, false}, Case{30, true, false}}) {
        data.clasicGameplayLevelInfo.SetGameplayRecord(c.record);
        data.gotRate = c.gotRate;
        EXPECT_EQ(RateUsPanel::CanAskForRate(), c.asks) << "record " << c.record << ", rated " << c.gotRate;
    }
}

// The inner scope destroys the first runtime before the second is built. The type and the stage
// are set through static functions, so without a reset per runtime Blitz and stage 4 would leak
// into the second run and make later tests depend on their order.
TEST(SharedStateTest, EveryRunStartsOnClassicWithNoBlitzStageReached) {
    {
        engine::Runtime first;
        GameplayPanel::SetGameplayType(GameplayType::Blitz);
        BlitzWinPanelContent::SetCurrentLevel(4);
        EXPECT_EQ(GameplayPanel::gameplayType(), GameplayType::Blitz);
    }
    engine::Runtime second;
    EXPECT_EQ(GameplayPanel::gameplayType(), GameplayType::Classic);
    EXPECT_EQ(BlitzWinPanelContent::CurrentLevel(), 0);
    EXPECT_EQ(GameplayHintTutorial::hintLevelNums, (std::array<int, 3>{1, 4, 5}));
}
