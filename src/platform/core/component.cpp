#include "platform/core/component.hpp"

#include <cassert>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"

namespace rl {

Scene& Component::scene() const {
    assert(object_ && object_->scene());
    return *object_->scene();
}

Engine& Component::engine() const { return scene().engine(); }

RefTable* Component::refTable() const { return object_ ? object_->refTable() : nullptr; }

void Component::bind(std::string name, std::function<void()> method) {
    for (auto& m : methods_)
        if (m.first == name) {
            m.second = std::move(method);
            return;
        }
    methods_.emplace_back(std::move(name), std::move(method));
}

bool Component::hasMethod(std::string_view method) const {
    for (auto& m : methods_)
        if (m.first == method) return true;
    return false;
}

bool Component::invoke(std::string_view method) {
    for (auto& m : methods_)
        if (m.first == method) {
            m.second();
            return true;
        }
    return false;
}

void Component::callLater(std::string_view method, float seconds) {
    // A name with no bound method is a programming fault.
    assert(hasMethod(method) && "callLater of a method that was never bound");
    if (!hasMethod(method)) {
        engine().log().line("callLater: no method named " + std::string(method));
        return;
    }
    scene().schedule(*this, std::string(method), seconds);
}

void Handler::operator()() const {
    // Empty once the target was removed or its object destroyed.
    Component* c = target;
    if (c == nullptr || method.empty()) return;
    [[maybe_unused]] const bool found = c->invoke(method);
    assert(found && "button handler names a method that was never bound");
}

}  // namespace rl
