/*
 * Runs a panel's show and hide as a fixed sequence around one slide tween. Show makes the canvas
 * group visible and runs event and hook before the slide starts, so the hook can prepare the
 * content. Hide raises its event at the start, but hides the canvas and runs the hook only once
 * the panel is out. Deriving screens change the positions, the hooks or the whole ShowPanel and
 * HidePanel step.
 */
#include "UIPanels/Abstraction/UIPanel.h"

#include "UIOther/MainCanvas.h"
#include "Utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Shortcuts.h"

engine::CanvasGroup* UIPanel::canvasGroup() {
    if (!cachedCanvasGroup) cachedCanvasGroup = GetComponent<engine::CanvasGroup>();
    return cachedCanvasGroup.get();
}

engine::RectTransform* UIPanel::rectTransform() {
    if (!cachedRectTransform) cachedRectTransform = engine::GetRectTransform(gameObject());
    return cachedRectTransform.get();
}

engine::Vector2 UIPanel::EndPos() { return {MainCanvas::canvasSize().x, 0}; }

engine::Vector2 UIPanel::StartPos() { return {MainCanvas::canvasSize().x, 0}; }

engine::Vector2 UIPanel::PosInside() { return {0, 0}; }

void UIPanel::Show(bool notifyPanel, bool playAnimation) {
    uiPanelState_ = true;
    Extensions::Show(canvasGroup());
    onShow.Invoke();
    if (notifyPanel) OnShow();
    ShowPanel(playAnimation, nullptr);
}

void UIPanel::Hide(bool notifyPanel, bool playAnimation) {
    uiPanelState_ = false;
    onHide.Invoke();
    HidePanel(notifyPanel, playAnimation);
}

void UIPanel::StopSlide() {
    if (!slide_.IsActive()) return;
    slide_.Kill(false);
    // The killed tween's completion step would have cleared this flag, so it is cleared here;
    // otherwise the back key would stay blocked.
    isInAnimation_ = false;
}

void UIPanel::ShowPanel(bool playAnimation, std::function<void()> animationCallback) {
    StopSlide();
    auto* rect = rectTransform();
    if (!playAnimation) {
        rect->SetAnchoredPosition(PosInside());
        return;
    }
    isInAnimation_ = true;
    rect->SetAnchoredPosition(StartPos());
    slide_ = engine::DOAnchorPos(rect, PosInside(), AnimationTime).OnComplete([this, callback = std::move(animationCallback)] {
        isInAnimation_ = false;
        if (callback) callback();
    });
}

void UIPanel::HidePanel(bool notifyPanel, bool playAnimation) {
    StopSlide();
    auto* rect = rectTransform();
    if (!playAnimation) {
        rect->SetAnchoredPosition(EndPos());
        HideCanvas(notifyPanel);
        return;
    }
    isInAnimation_ = true;
    // Starts from wherever the panel is now, so a hide that interrupts a show turns round without
    // a jump.
    slide_ = engine::DOAnchorPos(rect, EndPos(), AnimationTime).OnComplete([this, notifyPanel] {
        // The hook runs while isInAnimation is still true.
        HideCanvas(notifyPanel);
        isInAnimation_ = false;
    });
}

void UIPanel::HideCanvas(bool notifyPanel) {
    Extensions::Hide(canvasGroup());
    if (notifyPanel) OnHide();
}

void UIPanel::Update() {
    // A press during a slide is dropped, not kept for later.
    if (engine::Input::GetKeyDown(engine::KeyCode::Back) && uiPanelState_ && !isInAnimation_) OnEscapeClick();
}
