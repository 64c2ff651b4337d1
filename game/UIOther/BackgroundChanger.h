#pragma once
// Picks the screen's background by the Classic progress: a new picture every fifth level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIImage.h"

class BackgroundChanger : public engine::Component {
public:
    // Designer values; at least one picture.
    engine::Handle<engine::UIImage> image;
    std::vector<engine::SpritePtr> backgroundImages;

    // Raised when the win panel closes.
    static inline engine::Event<> OnBackgroundChangeNeeded;

    // The picture for the Classic record: records 0 to 5 the first, 6 to 10 the second, and so
    // on, starting again after the last. Throws std::out_of_range when there is no picture.
    void UpdateBackground();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerId listener_ = 0;
};
