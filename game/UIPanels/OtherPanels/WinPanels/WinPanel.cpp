/*
 * Holds the content of one level end from its creation to its removal. SpawnContent has to come
 * before the show, because ShowPanel's callback starts the animations of whatever content exists
 * by then, with the stars and level data stored beside it. A next button raises the static
 * HideWinPanel event, which leads through Hide to HidePanel, where the content and the remaining
 * stars are destroyed.
 */
#include "UIPanels/OtherPanels/WinPanels/WinPanel.h"

#include <algorithm>
#include <stdexcept>

#include "UIOther/BackgroundChanger.h"
#include "UIPanels/MainPanels/GameplayPanel.h"
#include "UIPanels/OtherPanels/WinPanels/WinPanelContent.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

const WinPanel::WinPanelContentTemplates& WinPanel::TemplateOf(GameplayType type) const {
    // The first entry of the mode decides: if its builder is empty this throws, even when a later
    // entry for the same mode has one.
    const auto entry =
        std::ranges::find_if(winPanelContentTemplates,
                             [type](const WinPanelContentTemplates& t) { return t.gameplayType == type; });
    if (entry == winPanelContentTemplates.end() || !entry->contentTemplate)
        throw std::out_of_range(
            engine::Format("The win panel has no content for mode {0}", static_cast<int>(type)));
    return *entry;
}

void WinPanel::SpawnContent(std::vector<engine::Handle<engine::RectTransform>> newFlyingStars,
                            const Gameplay::LevelEndInfo& newLevelEndInfo, int masteryPointsBefore) {
    const auto& contentTemplate = TemplateOf(GameplayPanel::gameplayType()).contentTemplate;
    auto* parent = engine::GetRectTransform(content->gameObject());
    // Woken when complete: its creation and enable steps run before this returns.
    currentWinPanel_ = engine::Instantiate([&] { return contentTemplate(parent); });
    // Awake has just taken the points from the save, gain included. If the save holds 120 after a
    // gain of 20, this sets the start back to 100 so that the animation can count up to 120.
    currentWinPanel_->CountFrom(masteryPointsBefore);
    flyingStars = std::move(newFlyingStars);
    levelEndInfo = newLevelEndInfo;
}

void WinPanel::ShowPanel(bool playAnimation, std::function<void()> animationCallback) {
    content->Show(true, true);
    BlurPanel::ShowPanel(playAnimation, [this, callback = std::move(animationCallback)] {
        if (callback) callback();
        if (auto* shown = currentWinPanel_.get()) shown->PlayAnimations(flyingStars, levelEndInfo);
    });
}

void WinPanel::HidePanel(bool notifyPanel, bool playAnimation) {
    // The inner panel leaves with its own hook and slide, whatever arguments this call was given.
    if (content) content->Hide(true, true);
    if (auto* shown = currentWinPanel_.get()) engine::Object::Destroy(shown->gameObject());
    // Stars the content had not landed yet go with it: none may stay on screen.
    for (const auto& star : flyingStars)
        if (star) engine::Object::Destroy(star->gameObject());
    flyingStars.clear();
    BlurPanel::HidePanel(notifyPanel, playAnimation);
}

void WinPanel::OnEnable() {
    hideListener_ = HideWinPanel.AddListener([this] { OnHideWinPanel(); });
}

void WinPanel::OnDisable() {
    // The event is static and outlives this panel, so a listener left behind would call into a
    // destroyed object.
    HideWinPanel.RemoveListener(hideListener_);
}

void WinPanel::OnHideWinPanel() {
    Hide(false, false);
    BackgroundChanger::OnBackgroundChangeNeeded.Invoke();
}
