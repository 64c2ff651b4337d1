#pragma once
// The Classic progress bar: five cells, one ticked per regular Classic level, a new row every
// fifth level.
#include <vector>

#include "UIOther/ProgressBarCell.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class ProgressBar : public engine::Component {
public:
    // Designer value: five cells.
    std::vector<engine::Handle<ProgressBarCell>> progressBarCells;

    // The cells of the current row ticked before this level, from the Classic record r (the
    // tutorial counts as one): max(0, (r - 2) mod 5).
    static int Progress();

    // Ticks the cells done before this level and numbers the row.
    void InitProgressBar();
    // The tick of this level's cell.
    engine::Tweener AddProgress();
};
