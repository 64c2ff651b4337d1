/*
 * Keeps the scene tree and its ownership: an object's owning pointer sits in its parent's
 * children_ or in the runtime's root list, while parent_ is a plain back pointer. Reparenting,
 * reordering and destruction move that owning pointer out of its list before erasing the entry.
 * SetActive and SetParent compare the effective active state before and after the change and call
 * the runtime only when it flips. Objects under construction skip those calls.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Runtime.h"

namespace engine {

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto& runtime = Runtime::Current();
    auto object = std::make_shared<GameObject>();
    object->name_ = std::move(name);
    GameObject* raw = object.get();
    // The flag makes SetActive and SetParent change only the data while a template or scene is
    // being built; the recorded pointer is non-owning.
    if (runtime.constructing()) {
        raw->underConstruction_ = true;
        runtime.constructed_.push_back(raw);
    }
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        runtime.AddRoot(std::move(object));
    }
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // the runtime is not called.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    if (underConstruction_ || IsDestroyed()) return;
    const bool nowActive = activeInHierarchy();
    auto& runtime = Runtime::Current();
    if (wasActive && !nowActive)
        runtime.DeactivateTree(this);
    else if (!wasActive && nowActive)
        runtime.Wake(this);
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent_) return;
    // Walking up from the new parent finds this object if the target is itself or a descendant. It
    // throws before anything has moved, so the tree stays intact.
    for (const GameObject* o = newParent; o; o = o->parent_)
        if (o == this) throw std::invalid_argument("An object cannot become a child of itself or its children");

    const bool wasActive = activeInHierarchy();
    auto& runtime = Runtime::Current();
    // Holds ownership while the object is in neither list; erasing an entry that still owned it
    // could free it in the middle of this call.
    std::shared_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = runtime.TakeRoot(this);
    }
    parent_ = newParent;
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else
        runtime.AddRoot(std::move(self));

    if (underConstruction_) return;
    const bool nowActive = activeInHierarchy();
    if (wasActive && !nowActive)
        runtime.DeactivateTree(this);
    else if (!wasActive && nowActive)
        runtime.Wake(this);
}

namespace {
template <class Container>
auto FindIn(Container& siblings, const GameObject* object) {
    return std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == object; });
}
}  // namespace

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : Runtime::Current().roots();
    return static_cast<int>(FindIn(siblings, this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : Runtime::Current().roots_;
    auto it = FindIn(siblings, this);
    auto self = std::move(*it);
    siblings.erase(it);
    // Clamped after the removal, so the index is the final position: moving A to 1 in A, B, C
    // gives B, A, C, and anything from 2 up puts it last.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, std::move(self));
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the end of the list.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::FindChild(const std::string& name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

void GameObject::DontDestroyOnLoad() {
    // The mark goes on the topmost ancestor; a nested object's own kept_ flag does not change.
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    root->kept_ = true;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    // The back pointer and the list entry are set before the runtime is told, so the component can
    // already reach its object during that call.
    component->gameObject_ = this;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    Runtime::Current().OnComponentAttached(raw);
}

// Only schedules the removal: GetComponent still finds the component until it is marked destroyed.
void GameObject::RemoveComponent(Component* component) { Object::Destroy(component); }

void GameObject::DestroyNow() {
    auto& runtime = Runtime::Current();
    if (activeInHierarchy() && !underConstruction_) runtime.DeactivateTree(this);

    // OnDestroy runs for the whole tree while it is still in place, then the tree is detached.
    struct Marker {
        Runtime& runtime;
        void operator()(GameObject* object) {
            // Works on a copy, so changes to the object's list during Retire cannot upset the
            // loop, and the copied pointers keep the components alive through it.
            auto components = object->components_;
            for (auto& c : components) c->Retire(runtime);
            auto children = object->children_;
            for (auto& child : children) (*this)(child.get());
            // Set after the object's components and its whole subtree are done, so handles to it
            // still resolve during those calls.
            object->MarkDestroyed();
        }
    };
    Marker{runtime}(this);

    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = FindIn(siblings, this);
        runtime.Bury(std::move(*it));
        siblings.erase(it);
    } else if (auto self = runtime.TakeRoot(this)) {
        runtime.Bury(std::move(self));
    }
}

}  // namespace engine
