#pragma once
// What a component implements to hear the pointer. The UI finds the topmost graphic that catches
// the pointer and hands each event to the nearest object, from that graphic's object upward, that
// has an enabled component implementing the event's interface.
#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels, y up.
    Vector2 position;
    Vector2 pressPosition;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Goes to the object found when the pointer went down, wherever the pointer is lifted.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Go to the object found when the pointer went down, when that pointer, still down, moves off it
// and when it comes back over it.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

// A press and a release over the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

}  // namespace engine
