#pragma once
// The slots behind Ref<T> (ref.hpp). A scene object or component takes a slot
// of its engine's table the first time something refers to it, and gives it
// back when it is destroyed or removed (not only when it is freed at the end
// of the frame). Each slot counts its holders with a generation, and a Ref
// remembers the generation it was taken at: from the moment its target goes,
// a Ref reads empty, and a later holder of the same slot, or an object that
// is given the same address, is never mistaken for the old one.
//
// Template copies: while Scene::instantiate copies a subtree, the table maps
// the slots of the copied objects and components to slots of their copies,
// and every Ref copied meanwhile (by the components' copy constructors) is
// turned to the copy's slot. So a component needs no code of its own for its
// references to follow a copy: a Ref that points inside the copied subtree
// points at the copy's part, one that points outside stays as it was.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rl {

class RefTable;
template <class T>
class Ref;

// Which holder of which slot; the generation tells holders apart.
struct RefId {
    uint32_t index = 0;
    uint32_t generation = 0;
};

// The part of SceneObject and Component that a Ref points at.
class RefTarget {
public:
    // True from the moment the target was destroyed or removed: every Ref to
    // it reads empty, and no new one can be taken.
    bool refsReleased() const { return released_; }

protected:
    RefTarget() = default;
    // A copy is a target of its own: it has no slot until it is referred to.
    RefTarget(const RefTarget&) {}
    RefTarget& operator=(const RefTarget&) = delete;
    ~RefTarget();

    // Every Ref to this reads empty from now on.
    void releaseRefs();

private:
    friend class RefTable;
    template <class T>
    friend class Ref;

    // Taken lazily, so only what something refers to holds a slot; a slot is
    // logically not part of the target's value, hence mutable.
    mutable RefTable* table_ = nullptr;
    mutable uint32_t slot_ = 0;
    mutable bool hasSlot_ = false;
    bool released_ = false;
};

class RefTable {
public:
    RefTable() = default;
    ~RefTable();
    RefTable(const RefTable&) = delete;
    RefTable& operator=(const RefTable&) = delete;

    // The target's slot, taken now if it has none. A target must belong to
    // one table for its whole life.
    RefId idOf(const RefTarget& target);
    // The holder of the slot if it is still the one `id` was taken from, else
    // null. A compare and a load: cheap enough for every frame.
    RefTarget* get(RefId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.target : nullptr;
    }
    // Slots held now (for tests: a table that only grows leaks).
    size_t slotsHeld() const { return slots_.size() - free_.size(); }

    // --- template copies (Scene::instantiate)
    // While a Copying is alive, Refs copied or copy-assigned are turned from
    // the slots mapped with map() and reserve() to their copies' slots.
    class Copying {
    public:
        explicit Copying(RefTable& table);
        ~Copying();
        Copying(const Copying&) = delete;
        Copying& operator=(const Copying&) = delete;

    private:
        RefTable& table_;
    };
    // `copy` stands for `original` in the copy under way (copy gets a slot).
    void map(const RefTarget& original, RefTarget& copy);
    // The same for a copy that does not exist yet (a component about to be
    // cloned); fill() hands the slot to it once it does.
    void reserve(const RefTarget& original);
    void fill(const RefTarget& original, RefTarget& copy);
    bool copying() const { return copying_; }
    // Turns `id` to its copy's slot when it points at a mapped original.
    void remap(RefId& id) const;

private:
    friend class RefTarget;
    struct Slot {
        RefTarget* target = nullptr;
        uint32_t generation = 1;  // ids start at 1, so RefId{} is never valid
    };
    struct Mapped {
        uint32_t generation;  // of the original's slot
        RefId copy;
    };

    uint32_t take(RefTarget* target);
    void release(RefTarget& target);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    bool copying_ = false;
    std::unordered_map<uint32_t, Mapped> mapped_;  // original slot -> copy
};

}  // namespace rl
