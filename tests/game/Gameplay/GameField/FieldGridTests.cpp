// The board's arithmetic: cell and board size, cells and screen positions, capsule placement and
// the half-turn's timeline.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Gameplay/GameField/FieldGrid.h"
#include "Gameplay/GameField/SelectionVisuals.h"
#include "UIOther/MainCanvas.h"
#include "UIOther/WidthSizeFitter.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UI.h"
#include "scenes/BoardTemplates.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector2Int;

namespace {

// Builds small canvas scenes and compares the grid's results with numbers worked out by hand,
// within this tolerance. MakeScreen has to come first, then MakeGrid, then CalculateGridLayout,
// since cell size and conversions depend on that layout. Rectangles are divided by the canvas
// scale, so the same expected values hold on different screens. The capsule tests turn cells into
// corners through the grid and measure the bar placed on them. The rotation tests start a
// half-turn in SetUp and step the runtime to chosen moments of it.
constexpr float Eps = 1e-3f;

// A board area of a chosen size at the top of the screen with a grid of plain cells in it, laid out
// like the board template: the grid and the background hang from the area's top edge.
class GridTest : public ::testing::Test {
protected:
    // A new runtime each time, as the canvas metrics are found once per runtime.
    void MakeScreen(engine::Vector2Int screen) {
        // The old runtime goes before the new one is made, as assignment alone would have both
        // alive for a moment. Rectangles from the earlier scene are gone after this, so MakeGrid
        // has to be called again.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        engine::UI::Install(*runtime, screen);
        canvas = engine::CreateUIObject("Canvas");
        canvas->gameObject()->AddComponent<engine::Canvas>();
        canvas->gameObject()->AddComponent<MainCanvas>();
        // One step lets the canvas settle before a test reads its scale factor.
        runtime->Step(0.01);
    }

    // The number of cells is fixed here, so CalculateGridLayout must later get the same rows and
    // columns. The area, background and gridRect members refer to the grid made last.
    FieldGrid* MakeGrid(Vector2 areaSize, int rows, int cols, engine::RectOffset padding = {}) {
        return engine::Instantiate([&] {
            area = engine::CreateUIObject("Area", canvas);
            area->SetSizeDelta(areaSize);
            auto* fitter = area->gameObject()->AddComponent<WidthSizeFitter>();
            fitter->maxWidth = areaSize.x;
            background = Hanging("Background", {0.5f, 1}, areaSize);
            gridRect = Hanging("Grid", {0.5f, 0.5f}, areaSize);
            // The pivot is in the middle while the anchor is on the area's top edge, so half the
            // height downward brings the two top edges together: -300 for an area 600 high.
            gridRect->SetAnchoredPosition({0, -areaSize.y / 2});
            auto* layout = gridRect->gameObject()->AddComponent<engine::GridLayoutGroup>();
            layout->SetPadding(padding);
            for (int i = 0; i < rows * cols; ++i) engine::CreateUIObject("Cell", gridRect);
            auto* grid = gridRect->gameObject()->AddComponent<FieldGrid>();
            grid->gridLayoutGroup = layout;
            grid->backgroundImage = background;
            grid->parentSizeFitter = fitter;
            return grid;
        });
    }

    RectTransform* Hanging(const char* name, Vector2 pivot, Vector2 size) {
        auto* rect = engine::CreateUIObject(name, area);
        // Both anchors are the same point, which makes the size delta the actual size and not an
        // addition to the parent's size.
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetPivot(pivot);
        rect->SetSizeDelta(size);
        return rect;
    }

    // The world rectangle of a rectangle, in canvas units.
    static engine::Rect CanvasRect(RectTransform* rect) {
        // The y axis points up, so y is the bottom edge and y + height the top one.
        const engine::Rect r = Extensions::GetScreenRect(rect);
        const float s = MainCanvas::scaleFactor();
        return {r.x / s, r.y / s, r.width / s, r.height / s};
    }

    std::unique_ptr<engine::Runtime> runtime;
    RectTransform* canvas = nullptr;
    RectTransform* area = nullptr;
    RectTransform* background = nullptr;
    RectTransform* gridRect = nullptr;
};

}  // namespace

TEST_F(GridTest, TheHeightDecidesTheCellUnlessTheBoardWouldBeTooWide) {
    struct Case {
        Vector2 area;
        int rows, cols;
        engine::RectOffset padding;
        float cell;
        Vector2 board;
        const char* why;
    };
    // The cell is first the free height divided by the rows, and the width takes over if the
    // columns do not fit. In the last case (600 - 10) / 5 = 118 is too wide for eight columns, so
    // the cell is (600 - 20) / 8 = 72.5 and the board is 5 x 72.5 + 10 = 372.5 high. In the second
    // case the board fills the width exactly, and the height's cell is kept.
    for (const Case& c : {
             Case{{600, 600}, 5, 8, {}, 75, {600, 375}, "120 x 8 = 960 is wider than 600"},
             Case{{800, 600}, 6, 8, {}, 100, {800, 600}, "100 x 8 = 800 is not wider than 800"},
             Case{{600, 600}, 8, 5, {}, 75, {375, 600}, "a tall board keeps the height's cell"},
             Case{
                 {600, 600}, 5, 8, {10, 10, 5, 5}, 72.5f, {600, 372.5f}, "paddings come off before dividing"},
         }) {
        MakeScreen({1080, 1920});
        FieldGrid* grid = MakeGrid(c.area, c.rows, c.cols, c.padding);
        // Measured before the layout, so the board is compared with where the area was, whatever
        // the call does to the sizes.
        const engine::Rect areaBefore = CanvasRect(area);
        grid->CalculateGridLayout(c.rows, c.cols);

        EXPECT_NEAR(grid->CellSize().x, c.cell, Eps) << c.why;
        EXPECT_NEAR(grid->CellSize().y, c.cell, Eps) << c.why;
        const engine::Rect board = CanvasRect(gridRect);
        EXPECT_NEAR(board.width, c.board.x, Eps) << c.why;
        EXPECT_NEAR(board.height, c.board.y, Eps) << c.why;
        EXPECT_NEAR(background->sizeDelta().x, c.board.x, Eps) << c.why;
        EXPECT_NEAR(background->sizeDelta().y, c.board.y, Eps) << c.why;
        // It hangs from the area's top edge, centred across, with its pivot back in the middle.
        EXPECT_NEAR(board.y + board.height, areaBefore.y + areaBefore.height, Eps) << c.why;
        EXPECT_NEAR(board.x + board.width / 2, areaBefore.x + areaBefore.width / 2, Eps) << c.why;
        // Later turns and scaling need the pivot in the middle, or the board would swing around
        // its top edge.
        EXPECT_EQ(gridRect->pivot(), (Vector2{0.5f, 0.5f})) << c.why;
        EXPECT_EQ(grid->gridLayoutGroup->constraintCount(), c.cols) << c.why;
        // The last cell ends at the board's bottom-right corner inside the padding.
        const engine::Rect last = CanvasRect(gridRect->GetChild(c.rows * c.cols - 1));
        EXPECT_NEAR(last.x + last.width, board.x + board.width - c.padding.right, Eps) << c.why;
        EXPECT_NEAR(last.y, board.y + c.padding.bottom, Eps) << c.why;
    }
}

TEST_F(GridTest, CellsAndScreenPositionsConvertBothWaysAtAnyCanvasScale) {
    for (const engine::Vector2Int screen : {engine::Vector2Int{1080, 1920}, engine::Vector2Int{540, 960}}) {
        MakeScreen(screen);
        const float s = MainCanvas::scaleFactor();
        FieldGrid* grid = MakeGrid({800, 500}, 5, 8);
        grid->CalculateGridLayout(5, 8);
        const engine::Rect first = CanvasRect(gridRect->GetChild(0));
        const float c = grid->CellSize().x;
        ASSERT_NEAR(c, 100, Eps);

        // Top-left corners in canvas units, also for cells off the board.
        for (const Vector2Int cell : {Vector2Int{0, 0}, Vector2Int{3, 2}, Vector2Int{-1, 7}}) {
            // The two conversions use different units: this one returns canvas units, while
            // ScreenPointToGrid takes pixels. Cell (3, 2) lies 300 right of and 200 below the
            // first corner, and cells off the board follow the same rule.
            const Vector2 corner = grid->GridPointToScreen(cell);
            EXPECT_NEAR(corner.x, first.x + c * cell.x, Eps) << s;
            EXPECT_NEAR(corner.y, first.y + first.height - c * cell.y, Eps) << s;
        }
        struct Case {
            Vector2 canvasPoint;  // from the first cell's top-left corner, canvas units, y down
            Vector2Int cell;
        };
        // The division has to round down and not toward zero. A point at -1 is in cell -1, and
        // -250 is in cell -3, where truncation would give 0 and -2. A border belongs to the cell
        // after it, so 800 is already column 8, and nothing is clamped to the board.
        for (const Case& p : {
                 Case{{50, 50}, {0, 0}},
                 Case{{799, 499}, {7, 4}},
                 Case{{250, 150}, {2, 1}},
                 Case{{-1, 50}, {-1, 0}},
                 Case{{50, -1}, {0, -1}},
                 Case{{-250, -250}, {-3, -3}},
                 Case{{800, 50}, {8, 0}},
                 Case{{50, 500}, {0, 5}},
                 Case{{1234, 987}, {12, 9}},
             }) {
            // The case points run downward from the top-left corner, so y is subtracted from the
            // top edge before scaling to pixels.
            const Vector2 pixel{(first.x + p.canvasPoint.x) * s,
                                (first.y + first.height - p.canvasPoint.y) * s};
            const Vector2Int cell = grid->ScreenPointToGrid(pixel);
            EXPECT_EQ(cell.x, p.cell.x) << p.canvasPoint.x << ", " << p.canvasPoint.y << " at scale " << s;
            EXPECT_EQ(cell.y, p.cell.y) << p.canvasPoint.x << ", " << p.canvasPoint.y << " at scale " << s;
        }
    }
}

namespace {

// A capsule from the game's template over a grid of 100-unit cells.
class CapsuleTest : public GridTest {
protected:
    void SetUp() override {
        MakeScreen({1080, 1920});
        grid = MakeGrid({800, 500}, 5, 8);
        grid->CalculateGridLayout(5, 8);
        parent = engine::CreateUIObject("Capsules", area);
        parent->SetAnchorMin({0.5f, 1});
        parent->SetAnchorMax({0.5f, 1});
        // The parent copies the grid's place and size, and must do so after the layout has changed
        // both. Otherwise the capsules would be offset from the cells.
        parent->SetAnchoredPosition(gridRect->anchoredPosition());
        parent->SetSizeDelta(gridRect->sizeDelta());
    }

    SelectionVisuals* Capsule(float cellSize) {
        auto* capsule = engine::Instantiate(Scenes::CreateSelectionVisuals, parent);
        capsule->Init(cellSize, {1, 0, 0, 1}, 0);
        return capsule;
    }

    // Half a cell right and down from the top-left corner. The fixed 50 holds because this
    // fixture's cells are 100 units wide.
    Vector2 CellCenter(Vector2Int cell) const {
        const Vector2 corner = grid->GridPointToScreen(cell);
        return {corner.x + 50, corner.y - 50};
    }

    // The bar's two ends along its length and its middle, in canvas units.
    static Vector2 BarMiddle(SelectionVisuals* capsule) {
        // Corners 0 and 2 are opposite each other, so their mean is the bar's middle at any angle.
        const auto corners = capsule->visualsRectTransform->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    FieldGrid* grid = nullptr;
    RectTransform* parent = nullptr;
};

}  // namespace

TEST_F(CapsuleTest, ACapsuleOnOneCellIsAnUnturnedSquareOverIt) {
    SelectionVisuals* capsule = Capsule(100);
    // Equal corners give no direction, and the capsule must then stay unturned with both sides one
    // cell long.
    capsule->SetSelection(grid->GridPointToScreen({2, 1}), grid->GridPointToScreen({2, 1}), {2, 1}, {2, 1});
    EXPECT_TRUE(engine::Quaternion::Angle(capsule->rectTransform()->localRotation(),
                                          engine::Quaternion::Identity()) < 0.01f);
    EXPECT_NEAR(capsule->visualsRectTransform->rect().width, 100, Eps);
    EXPECT_NEAR(capsule->visualsRectTransform->rect().height, 100, Eps);
    const Vector2 middle = BarMiddle(capsule), centre = CellCenter({2, 1});
    EXPECT_NEAR(middle.x, centre.x, Eps);
    EXPECT_NEAR(middle.y, centre.y, Eps);
    EXPECT_EQ(capsule->startFieldPos(), (Vector2Int{2, 1}));
    EXPECT_EQ(capsule->endFieldPos(), (Vector2Int{2, 1}));
}

TEST_F(CapsuleTest, ACapsuleTurnsTowardItsEndCellAndSpansBothCells) {
    struct Case {
        Vector2Int start, end;
        float degrees;  // counter-clockwise; rows grow downward
        float length;   // in cells
    };
    const float diagonal = std::sqrt(2.0f);
    // The length is the distance between the two centres plus one cell, half at each end. From (0,
    // 0) to (3, 3) that is 3 x 1.414 + 1, about 5.24 cells or 524 units. Down the screen counts as
    // a clockwise turn, hence -45 for this one and -90 for a column read downward.
    for (const Case& c : {
             Case{{0, 0}, {3, 3}, -45, 3 * diagonal + 1},
             Case{{3, 3}, {0, 0}, 135, 3 * diagonal + 1},
             Case{{1, 4}, {4, 1}, 45, 3 * diagonal + 1},
             Case{{5, 2}, {1, 2}, 180, 5},
             Case{{6, 0}, {6, 4}, -90, 5},
         }) {
        SelectionVisuals* capsule = Capsule(100);
        capsule->SetSelection(grid->GridPointToScreen(c.start), grid->GridPointToScreen(c.end), c.start,
                              c.end);
        const engine::Quaternion expected = engine::Quaternion::AngleAxis(c.degrees, {0, 0, 1});
        // The angle between two rotations is checked instead of the Euler value, because 180 and
        // -180 degrees are the same turn.
        EXPECT_LT(engine::Quaternion::Angle(capsule->rectTransform()->localRotation(), expected), 0.01f)
            << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y;
        EXPECT_NEAR(capsule->visualsRectTransform->rect().width, 100 * c.length, 0.01f);
        // The bar's middle lies midway between the two cells' centres.
        const Vector2 middle = BarMiddle(capsule);
        const Vector2 expectedMiddle = (CellCenter(c.start) + CellCenter(c.end)) / 2;
        EXPECT_NEAR(middle.x, expectedMiddle.x, 0.01f);
        EXPECT_NEAR(middle.y, expectedMiddle.y, 0.01f);
        EXPECT_EQ(capsule->endFieldPos(), c.end);
    }
}

TEST_F(CapsuleTest, TheRoundingFollowsTheCellSize) {
    const float templateMultiplier = Capsule(100)->image->pixelsPerUnitMultiplier();
    // The multiplier is inversely proportional to the cell size, measured against a cell of 100:
    // 100 / 50 doubles it and 100 / 200 halves it.
    EXPECT_NEAR(Capsule(50)->image->pixelsPerUnitMultiplier(), templateMultiplier * 2, Eps);
    EXPECT_NEAR(Capsule(200)->image->pixelsPerUnitMultiplier(), templateMultiplier / 2, Eps);
}

namespace {

class RotationTest : public GridTest {
protected:
    void SetUp() override {
        MakeScreen({1080, 1920});
        grid = MakeGrid({700, 500}, 5, 7);
        grid->CalculateGridLayout(5, 7);
        // Duration and scale have to be set before the animation starts in this same SetUp. A test
        // then begins at the first moment of the turn.
        grid->RotationAnimationTime = 1;
        grid->AnimationScale = 0.5f;
        other = engine::CreateUIObject("Capsules", area);
        grid->AnimateFieldRotation([this] { ++completions; }, other);
    }

    // Steps to the moment when the sequence's eased time line reaches `timeline` seconds.
    void StepToTimeline(double timeline) {
        // OutQuad maps t to 1 - (1 - t)^2, so t is 1 minus the root of 1 - timeline. Reaching 0.4
        // takes 1 - 0.775 = 0.225 s of real time.
        const double wall = 1 - std::sqrt(1 - timeline);  // OutQuad inverted, over 1 s
        // Just the time since the previous call is stepped, so a test has to ask for its moments
        // in rising order.
        runtime->Step(wall - elapsed);
        elapsed = wall;
    }
    static float TurnAboutZ(RectTransform* rect) {
        // The angle is read in the range from 0 to 360, so a turn of -90 degrees appears as 270.
        const engine::Vector3 e = rect->localEulerAngles();
        return e.z;
    }

    FieldGrid* grid = nullptr;
    RectTransform* other = nullptr;
    int completions = 0;
    double elapsed = 0;
};

}  // namespace

TEST_F(RotationTest, TheHalfTurnPulsesTheScaleAndEndsUnturned) {
    EXPECT_TRUE(grid->IsAnimating());
    StepToTimeline(0.4);
    // By 0.4 of the time line the shrinking is over, and both parents are at the set scale of 0.5.
    EXPECT_NEAR(gridRect->localScale().x, 0.5f, Eps);
    EXPECT_NEAR(other->localScale().x, 0.5f, Eps);

    StepToTimeline(0.5);
    // Inside the eased time line the turn itself is even, so half of it gives half of 180 degrees.
    EXPECT_NEAR(TurnAboutZ(gridRect), 90, 0.05f);
    EXPECT_NEAR(TurnAboutZ(other), 90, 0.05f);
    EXPECT_NEAR(TurnAboutZ(gridRect->GetChild(0)), 270, 0.05f) << "letters counter-turn and stay upright";

    // The capsules' parent is back at scale 1 at 0.9 of the time line, the grid only at the end.
    StepToTimeline(0.85);
    EXPECT_GT(other->localScale().x, 0.5f);
    EXPECT_LT(other->localScale().x, 1);
    StepToTimeline(0.95);
    EXPECT_NEAR(other->localScale().x, 1, Eps);
    EXPECT_GT(gridRect->localScale().x, 0.5f);
    EXPECT_LT(gridRect->localScale().x, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(grid->IsAnimating());

    StepToTimeline(1.0);
    // A small step past the end makes sure that rounding in the inverted easing cannot leave the
    // sequence just short of completion.
    runtime->Step(0.01);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(grid->IsAnimating());
    EXPECT_NEAR(gridRect->localScale().x, 1, Eps);
    // The grid returns to zero although it has visibly turned by 180 degrees. The other parent and
    // the cells keep their half-turn when the callback runs.
    EXPECT_EQ(gridRect->localRotation(), engine::Quaternion::Identity()) << "the grid ends unturned";
    EXPECT_NEAR(TurnAboutZ(other), 180, 0.05f) << "the board puts its capsules' parent back itself";
    EXPECT_NEAR(TurnAboutZ(gridRect->GetChild(0)), 180, 0.05f);
}
