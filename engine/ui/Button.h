#pragma once
// What a finger presses. Every pressable thing answers at once: while the pointer that went down on
// it is over it, it and everything under it are drawn a little darker; the look goes when the
// pointer lifts or moves off it, and comes back if the pointer returns before lifting.
//
// A button: a click (press and release over it) raises onClick while it is interactable and no
// canvas group above it has turned interaction off. Code may also raise onClick itself.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Pressable : public Component,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerExitHandler,
                  public IPointerEnterHandler {
public:
    // How much of its brightness a pressed thing keeps.
    static constexpr float PressedShade = 0.85f;

    // Drawn pressed now.
    bool pressed() const;

    void OnPointerDown(const PointerEventData& eventData) final;
    void OnPointerUp(const PointerEventData& eventData) final;
    void OnPointerExit(const PointerEventData& eventData) final;
    void OnPointerEnter(const PointerEventData& eventData) final;

protected:
    Pressable() : Component(Kind::Pressable) {}
    // What the press itself does, when the pointer goes down.
    virtual void OnPress(const PointerEventData&) {}
    // A press that is not taken shows no pressed look.
    virtual bool TakesPresses() const { return true; }
    // Deactivated while held, it hears no release; it must not come back pressed.
    void OnDisable() final;

private:
    // The pointer holding it down, the first if several are.
    std::optional<int> pointer_;
    bool over_ = false;
};

template <>
inline constexpr Component::Kind ExactKindOf<Pressable> = Component::Kind::Pressable;

class Button final : public Pressable, public IPointerClickHandler {
public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Its own switch and every canvas group above it.
    bool IsInteractable() const;

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    bool TakesPresses() const override { return IsInteractable(); }

private:
    bool interactable_ = true;
};

}  // namespace engine
