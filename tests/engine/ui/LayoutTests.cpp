#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/GridLayoutGroup.h"

using engine::GridLayoutGroup;
using engine::LayoutRebuilder;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {

class GridLayoutTest : public uitest::UiTest {
protected:
    // A grid object whose rectangle runs from (100, 1000) to (700, 1375) on screen, with cells
    // made under it from the start.
    GridLayoutTest() {
        gridRect = Box("grid", {100, 1000}, {600, 375});
        grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
        for (int i = 0; i < 40; ++i) cells.push_back(engine::CreateUIObject("cell", gridRect));
    }
    RectTransform* gridRect = nullptr;
    GridLayoutGroup* grid = nullptr;
    std::vector<RectTransform*> cells;
};

}  // namespace

TEST_F(GridLayoutTest, CellsFillRowsFromTheTopLeftInsideThePadding) {
    // The board: 5 rows of 8 columns of 75 units fill a 600 × 375 grid exactly.
    grid->SetCellSize({75, 75});
    grid->SetConstraintCount(8);
    LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
    struct Case {
        int index;
        Vector3 bottomLeft;
    };
    const Case cases[] = {
        {0, {100, 1300, 0}}, {7, {625, 1300, 0}}, {8, {100, 1225, 0}}, {39, {625, 1000, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const auto corners = cells[static_cast<std::size_t>(c.index)]->GetWorldCorners();
        EXPECT_VEC3_NEAR(corners[0], c.bottomLeft);
        EXPECT_VEC3_NEAR(corners[2], (c.bottomLeft + Vector3{75, 75, 0}));
    }

    // Spacing and padding, and a child whose pivot is not its centre.
    grid->SetCellSize({50, 40});
    grid->SetSpacing({10, 5});
    grid->SetPadding({.left = 7, .right = 0, .top = 3, .bottom = 0});
    grid->SetConstraintCount(3);
    cells[4]->SetPivot({0, 0});
    LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
    // Index 4: row 1, column 1.
    EXPECT_VEC3_NEAR(cells[4]->GetWorldCorners()[0], (Vector3{100 + 7 + 60, 1375 - 3 - 45 - 40, 0}));
    EXPECT_EQ(cells[4]->sizeDelta(), (Vector2{50, 40}));
}

TEST_F(GridLayoutTest, InactiveChildrenTakeNoCell) {
    grid->SetCellSize({10, 10});
    grid->SetConstraintCount(4);
    cells[1]->gameObject()->SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
    EXPECT_VEC3_NEAR(cells[2]->GetWorldCorners()[0], (Vector3{110, 1365, 0}));
    EXPECT_VEC3_NEAR(cells[5]->GetWorldCorners()[0], (Vector3{100, 1355, 0}));
}

TEST_F(GridLayoutTest, EnabledGridsAreLaidOutEveryFrameAndADisabledOneLetsGo) {
    grid->SetCellSize({75, 75});
    grid->SetConstraintCount(8);
    runtime.Step(0.016);
    EXPECT_VEC3_NEAR(cells[9]->GetWorldCorners()[0], (Vector3{175, 1225, 0}));

    // Moving a cell away does not last while the grid is on...
    cells[9]->SetAnchoredPosition({0, 0});
    runtime.Step(0.016);
    EXPECT_VEC3_NEAR(cells[9]->GetWorldCorners()[0], (Vector3{175, 1225, 0}));

    // ...and does once it is off.
    grid->SetEnabled(false);
    cells[9]->SetAnchoredPosition({1, 2});
    runtime.Step(0.016);
    EXPECT_EQ(cells[9]->anchoredPosition(), (Vector2{1, 2}));

    // An immediate rebuild reaches grids further down, but not a switched-off one.
    auto* inner = CreateUIObject("inner", cells[0]);
    auto* innerGrid = cells[0]->gameObject()->AddComponent<GridLayoutGroup>();
    innerGrid->SetCellSize({5, 5});
    LayoutRebuilder::ForceRebuildLayoutImmediate(gridRect);
    EXPECT_EQ(inner->sizeDelta(), (Vector2{5, 5}));
    EXPECT_EQ(cells[9]->anchoredPosition(), (Vector2{1, 2}));
}
