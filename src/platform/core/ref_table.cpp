/*
 * Hands out slots for targets and takes them back through a free list, raising a slot's generation
 * on each return so that older ids stop matching. During a template copy, map() and reserve()
 * record which slot stands for which original, remap() looks ids up there, and fill() attaches a
 * copy made later.
 */
#include "platform/core/ref_table.hpp"

#include <cassert>

namespace rl {

RefTarget::~RefTarget() { releaseRefs(); }

void RefTarget::releaseRefs() {
    if (released_) return;
    // Set even when no slot is held, so that a Ref made later comes out empty instead of taking
    // one.
    released_ = true;
    if (hasSlot_) table_->release(*this);
}

RefTable::~RefTable() {
    // Every target gives its slot back when it goes; one still here would
    // point at a table that no longer exists.
    assert(slotsHeld() == 0 && "a scene object or component outlived its engine");
}

uint32_t RefTable::take(RefTarget* target) {
    uint32_t index;
    if (!free_.empty()) {
        // A reused slot keeps its raised generation: slot 3 released at generation 1 returns at 2,
        // so the id {3, 1} still reads null.
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].target = target;
    return index;
}

void RefTable::release(RefTarget& target) {
    assert(target.hasSlot_ && target.table_ == this);
    Slot& s = slots_[target.slot_];
    s.target = nullptr;
    // Generation 0 is never handed out (RefId{} must stay invalid).
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(target.slot_);
    target.hasSlot_ = false;
}

RefId RefTable::idOf(const RefTarget& target) {
    assert(!target.released_ && "a reference to an object or component that is gone");
    if (!target.hasSlot_) {
        target.slot_ = take(const_cast<RefTarget*>(&target));
        target.table_ = this;
        target.hasSlot_ = true;
    }
    assert(target.table_ == this && "a target belongs to one engine");
    return {target.slot_, slots_[target.slot_].generation};
}

// --- template copies

RefTable::Copying::Copying(RefTable& table) : table_(table) {
    assert(!table_.copying_ && "one template copy at a time");
    table_.copying_ = true;
}

RefTable::Copying::~Copying() {
    // A slot reserved for a copy that was never made goes back.
    for (const auto& entry : table_.mapped_) {
        const Mapped& m = entry.second;
        Slot& s = table_.slots_[m.copy.index];
        // Skips slots whose copy is alive, and those whose copy has already gone: release() raised
        // the generation and freed them, and freeing twice would give one slot to two targets.
        if (s.target != nullptr || s.generation != m.copy.generation) continue;
        if (++s.generation == 0) s.generation = 1;
        table_.free_.push_back(m.copy.index);
    }
    table_.copying_ = false;
    table_.mapped_.clear();
}

void RefTable::map(const RefTarget& original, RefTarget& copy) {
    if (!original.hasSlot_ || original.table_ != this) return;  // nothing refers to it
    const RefId to = idOf(copy);
    mapped_[original.slot_] = {slots_[original.slot_].generation, to};
}

void RefTable::reserve(const RefTarget& original) {
    if (!original.hasSlot_ || original.table_ != this) return;
    const uint32_t index = take(nullptr);
    mapped_[original.slot_] = {slots_[original.slot_].generation, {index, slots_[index].generation}};
}

void RefTable::fill(const RefTarget& original, RefTarget& copy) {
    if (!original.hasSlot_ || original.table_ != this) return;
    auto it = mapped_.find(original.slot_);
    assert(it != mapped_.end() && "fill() without reserve()");
    if (it == mapped_.end()) return;
    const RefId id = it->second.copy;
    // Refs already turned to the reserved slot read null until this line, then find the copy.
    slots_[id.index].target = &copy;
    copy.table_ = this;
    copy.slot_ = id.index;
    copy.hasSlot_ = true;
}

void RefTable::remap(RefId& id) const {
    auto it = mapped_.find(id.index);
    // The generation must match too: a Ref to an earlier holder of the slot is left alone and
    // stays empty.
    if (it != mapped_.end() && it->second.generation == id.generation) id = it->second.copy;
}

}  // namespace rl
