/*
 * Shows progress within rows of five; the record less 2 gives both the row and the cells already
 * ticked.
 */
#include "UIOther/ProgressBar.h"

#include <algorithm>

#include "Levels/SaveSystem.h"

namespace {

constexpr int RowLength = 5;

int ClassicRecord() {
    return SaveSystem::SaveData().clasicGameplayLevelInfo.GameplayRecord();
}

}  // namespace

int ProgressBar::Progress() {
    // The remainder keeps the sign: record 1 gives -1, raised to 0.
    return std::max(0, (ClassicRecord() - 2) % RowLength);
}

void ProgressBar::InitProgressBar() {
    const int progress = Progress();
    // Record 9 gives row start 5: cells 6 to 10, two of them ticked; AddProgress then animates the
    // third, 8.
    const int rowStart = (ClassicRecord() - 2) / RowLength * RowLength;
    for (int i = 0; i < static_cast<int>(progressBarCells.size()); ++i)
        progressBarCells[static_cast<std::size_t>(i)]->Init(i < progress, rowStart + i + 1);
}

engine::Tweener ProgressBar::AddProgress() {
    return progressBarCells.at(static_cast<std::size_t>(Progress()))->ShowCheckmarkAnimation();
}
