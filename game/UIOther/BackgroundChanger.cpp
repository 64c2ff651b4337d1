#include "UIOther/BackgroundChanger.h"

#include <stdexcept>

#include "Levels/SaveSystem.h"

void BackgroundChanger::Start() {
    UpdateBackground();
}

void BackgroundChanger::OnEnable() {
    listener_ = OnBackgroundChangeNeeded.AddListener([this] { UpdateBackground(); });
}

void BackgroundChanger::OnDisable() {
    OnBackgroundChangeNeeded.RemoveListener(listener_);
}

void BackgroundChanger::UpdateBackground() {
    const int count = static_cast<int>(backgroundImages.size());
    if (count == 0) throw std::out_of_range("The background changer has no pictures");
    const int record = SaveSystem::SaveData().clasicGameplayLevelInfo.GameplayRecord();
    // A damaged save may hold a negative record; it still picks a picture of the list.
    const int index = ((record - 1) / 5 % count + count) % count;
    image->SetSprite(backgroundImages[static_cast<std::size_t>(index)]);
}
