/*
 * Turns raw pointer changes into handler calls. A press does one hit test and stores, under its
 * pointer id, the objects that will hear the release, the click and the exit. Later moves and the
 * release look up that record, so pointers do not disturb each other, and one without a recorded
 * press is ignored.
 */
#include "engine/ui/EventSystem.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

template <class Handler>
bool HasHandler(const GameObject& object) {
    // The handler interfaces do not derive from Component, so a run-time cast finds them. A
    // disabled component does not count, which lets the search pass on to a parent.
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
}

// The hit object itself or the nearest object above it that listens for this kind of event.
template <class Handler>
GameObject* FindHandler(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Every enabled listener on the target hears the event; one that fails does not stop the others.
template <class Handler, class Fn>
void Send(const Handle<GameObject>& target, Fn&& call) {
    GameObject* object = target.get();
    if (!object || !object->activeInHierarchy()) return;
    // Loops over a copy, since a listener may add or remove components while it runs. The enabled
    // check sits inside the loop so that a component switched off by an earlier listener is
    // skipped.
    const auto components = object->components();
    for (const auto& c : components) {
        auto* handler = dynamic_cast<Handler*>(c.get());
        if (!handler || !c->isActiveAndEnabled()) continue;
        try {
            call(*handler);
        } catch (const std::exception& e) {
            Log::Error(TypeName(typeid(*c)) + " pointer event: " + e.what());
        }
    }
}

GameObject* HitObject(Vector2 position) {
    Graphic* hit = UI::Raycast(position);
    return hit ? hit->gameObject() : nullptr;
}

}  // namespace

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& event : events) {
        if (event.kind == PointerEvent::Kind::Down)
            Down(event);
        else if (event.kind == PointerEvent::Kind::Move)
            Move(event);
        else if (event.kind == PointerEvent::Kind::Up || event.kind == PointerEvent::Kind::Cancel)
            Up(event);
    }
}

void EventSystem::Down(const PointerEvent& event) {
    GameObject* hit = HitObject(event.position);
    const Handle<GameObject> downTarget = FindHandler<IPointerDownHandler>(hit);
    // Stored before any listener runs, so the targets are those of the tree as it was pressed.
    // Enter has no target of its own: it goes to the exit target.
    presses_[event.pointerId] =
        Press{FindHandler<IPointerUpHandler>(hit), FindHandler<IPointerClickHandler>(hit),
              FindHandler<IPointerExitHandler>(hit), event.position};
    const PointerEventData data{event.pointerId, event.position, event.position};
    Send<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

// Only a press on something that listens for it pays for the hit test.
void EventSystem::Move(const PointerEvent& event) {
    auto it = presses_.find(event.pointerId);
    if (it == presses_.end() || !it->second.exitTarget) return;
    Press& press = it->second;
    const bool over = FindHandler<IPointerExitHandler>(HitObject(event.position)) == press.exitTarget;
    // A press starts as over, so only crossings are sent: moves inside, inside, outside, outside
    // give a single exit.
    if (over == press.over) return;
    press.over = over;
    const PointerEventData data{event.pointerId, event.position, press.pressPosition};
    if (over)
        Send<IPointerEnterHandler>(press.exitTarget,
                                   [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    else
        Send<IPointerExitHandler>(press.exitTarget, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
}

void EventSystem::Up(const PointerEvent& event) {
    auto it = presses_.find(event.pointerId);
    if (it == presses_.end()) return;
    // A copy, because erasing the entry destroys the original while the targets are still needed
    // below.
    const Press press = it->second;
    presses_.erase(it);
    const PointerEventData data{event.pointerId, event.position, press.pressPosition};
    Send<IPointerUpHandler>(press.upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!press.clickTarget || event.kind == PointerEvent::Kind::Cancel) return;
    // Compares handlers, not graphics: pressing a button's label and releasing on its background
    // still clicks. The hit test follows the up listeners, so it sees what they changed.
    const Handle<GameObject> releasedOver = FindHandler<IPointerClickHandler>(HitObject(event.position));
    if (releasedOver == press.clickTarget)
        Send<IPointerClickHandler>(press.clickTarget,
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

}  // namespace engine
