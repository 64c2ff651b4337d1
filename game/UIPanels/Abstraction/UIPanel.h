#pragma once
// The base of every screen and overlay: shown and hidden by sliding its rectangle in and out (or,
// for a blur panel, by blurring in place), with hooks for the deriving screen, and reacting to the
// back key while shown. A hidden panel stays active: its canvas group is transparent and lets
// input through.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class UIPanel : public engine::Component {
public:
    static constexpr float AnimationTime = 0.5f;

    // `notifyPanel`: whether the OnShow / OnHide hook runs; `playAnimation`: slide (or blur) or jump.
    void Show(bool notifyPanel, bool playAnimation);
    void Hide(bool notifyPanel, bool playAnimation);

    // Logically shown: true from the start of Show, false from the start of Hide.
    bool uiPanelState() const { return uiPanelState_; }
    // A slide of this panel is running.
    bool isInAnimation() const { return isInAnimation_; }

    engine::Event<>& OnShowEvent() { return onShow; }
    engine::Event<>& OnHideEvent() { return onHide; }

    void Update() override;

protected:
    engine::CanvasGroup* canvasGroup();
    engine::RectTransform* rectTransform();
    void SetUiPanelState(bool state) { uiPanelState_ = state; }
    void SetIsInAnimation(bool animating) { isInAnimation_ = animating; }

    // Anchored positions of the slides: out to the right by one canvas width by default.
    virtual engine::Vector2 EndPos();
    virtual engine::Vector2 StartPos();
    virtual engine::Vector2 PosInside();
    virtual void ShowPanel(bool playAnimation, std::function<void()> animationCallback);
    virtual void HidePanel(bool notifyPanel, bool playAnimation);
    virtual void OnEscapeClick() {}
    virtual void OnHide() {}
    virtual void OnShow() {}

    // Ends every hide: the canvas group hidden, then the OnHide hook when asked.
    void HideCanvas(bool notifyPanel);

    // A new show or hide replaces the slide still running, so the panel ends as the last call
    // asked: the replaced slide's completion step never runs.
    void StopSlide();

private:
    engine::Event<> onShow;
    engine::Event<> onHide;
    engine::Handle<engine::CanvasGroup> cachedCanvasGroup;
    engine::Handle<engine::RectTransform> cachedRectTransform;
    bool uiPanelState_ = false;
    bool isInAnimation_ = false;
    engine::Tween slide_;
};
