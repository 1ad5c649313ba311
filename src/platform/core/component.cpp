/*
 * Connects a component to its object's scene and engine, and looks up the method entries behind
 * delayed calls and button handlers. A lookup that finds nothing returns null, which callLater and
 * Handler::to pass on to unregistered.
 */
#include "platform/core/component.hpp"

#include <cassert>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"

namespace rl {

// Needs a component on an object that is in a scene; refTable() below also accepts one on no
// object.
Scene& Component::scene() const {
    assert(object_ && object_->scene());
    return *object_->scene();
}

Engine& Component::engine() const { return scene().engine(); }

RefTable* Component::refTable() const { return object_ ? object_->refTable() : nullptr; }

// Both must match: entries for one member function share its key and differ in arg.
const Method* Component::findMethod(const void* key, int arg) const {
    for (const Method& m : methods())
        if (m.key == key && m.arg == arg) return &m;
    return nullptr;
}

const Method* Component::findMethod(std::string_view name) const {
    for (const Method& m : methods())
        if (m.name == name) return &m;
    return nullptr;
}

void Component::unregistered(std::string_view use, std::string_view method) const {
    const std::string line = std::string(use) + " of " + std::string(method) + " on " +
                             (object_ ? object_->path() : std::string("a component on no object")) +
                             ", which its type does not list in kMethods: nothing is called";
    assert(false && "a method that is not in its type's kMethods");
    // engine() goes through scene(), which needs both pointers, so a detached component logs
    // nothing.
    if (object_ && object_->scene()) engine().log().line(line);
}

void Component::schedule(const Method& m, float seconds) { scene().schedule(*this, m, seconds); }

void Handler::operator()() const {
    // Empty once the target was removed or its object destroyed.
    Component* c = target;
    // The method is null in a default-made handler and after a failed lookup in Handler::to.
    if (c == nullptr || method == nullptr) return;
    (*method)(*c);
}

}  // namespace rl
