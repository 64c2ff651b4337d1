#pragma once
// Routes the frame's pointer changes to the components under the pointer: down to the nearest
// handler above the topmost hit graphic, up to the handler found at the press (wherever the
// pointer is lifted), and a click when the pointer is lifted over the same click handler it went
// down on (a cancelled pointer never clicks). While a pointer is down, the handler it went down on
// hears when the pointer moves off it and back over it.
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {

class EventSystem {
public:
    void Process(const std::vector<PointerEvent>& events);

private:
    struct Press {
        Handle<GameObject> upTarget;
        Handle<GameObject> clickTarget;
        Handle<GameObject> exitTarget;
        Vector2 pressPosition;
        bool over = true;
    };

    void Down(const PointerEvent& event);
    void Move(const PointerEvent& event);
    void Up(const PointerEvent& event);

    std::map<int, Press> presses_;
};

}  // namespace engine
