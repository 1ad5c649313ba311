#pragma once
// A reference from one scene object or component to another that cannot
// dangle: once its target is destroyed or removed, it reads as empty (null),
// also after the target's memory has been freed and given to something new.
// Use it for every field that points at a part of the scene:
//
//   Ref<SceneObject> buyPopup;   // set by the scene set-up: c.buyPopup = &popup;
//   Ref<UiText> coinText;
//   if (coinText) coinText->text = "12";
//
// It reads like a pointer (->, *, comparison with pointers and nullptr, and it
// converts to T* for a call that takes one); reading it is a compare and a
// load in a table (ref_table.hpp), nothing is searched. A Ref copied with a
// template copy (Scene::instantiate) points at the copy's own part when its
// target was part of the copied subtree.
//
// T is SceneObject or a component type, const or not; T must be complete
// where a Ref is made from a pointer or read.

#include <cassert>
#include <cstddef>

#include "platform/core/ref_table.hpp"

namespace rl {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // An object or component of a scene; null or one already gone gives an
    // empty Ref.
    Ref(T* target) {
        if (target == nullptr || target->refsReleased()) return;
        table_ = target->refTable();
        assert(table_ && "a reference to an object or component that is in no scene");
        if (table_) id_ = table_->idOf(*target);
    }
    // From a Ref to a derived type (a UiButton as a Component).
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    Ref(const Ref& other) : table_(other.table_), id_(other.id_) { followCopy(); }
    Ref& operator=(const Ref& other) {
        table_ = other.table_;
        id_ = other.id_;
        followCopy();
        return *this;
    }
    Ref(Ref&&) noexcept = default;
    Ref& operator=(Ref&&) noexcept = default;

    // The target, or null once it is gone.
    T* get() const {
        if (table_ == nullptr) return nullptr;
        RefTarget* t = table_->get(id_);
        return t ? static_cast<T*>(t) : nullptr;
    }
    operator T*() const { return get(); }
    T* operator->() const {
        T* t = get();
        assert(t && "reading through an empty reference");
        return t;
    }
    T& operator*() const { return *operator->(); }

    void reset() { *this = Ref(); }

private:
    void followCopy() {
        if (table_ != nullptr && table_->copying()) table_->remap(id_);
    }

    RefTable* table_ = nullptr;
    RefId id_{};
};

}  // namespace rl
