/*
 * Hands out generation-checked handles for live objects and resolves them back to pointers.
 * Construction takes a table slot and destruction returns it with a raised generation, so slots
 * are reused without old handles reaching the new occupant. Deferred destruction only marks the
 * object and queues its handle with the lifecycle, which resolves it later.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    // Starting at 1 keeps a default handle, index 0 and generation 0, from matching the first
    // slot.
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
    std::uint64_t nextSerial = 1;
};

/// Never destroyed: objects held by other statics unregister during exit, in any order.
Table& table() {
    static Table* instance = new Table;
    return *instance;
}

}  // namespace

Object::Object() : handle_(ObjectTable::Register(this)), serial_(table().nextSerial++) {}

// Base destructors run last, so the handle still resolves while derived destructors are at work.
Object::~Object() { ObjectTable::Unregister(handle_); }

void Object::Destroy(Object* object) {
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    // Queuing the handle rather than the pointer means an object destroyed at once in the meantime
    // simply resolves to null when the queue is drained.
    Lifecycle::QueueDestroy(object->handle_);
}

void Object::DestroyImmediate(Object* object) {
    if (object) object->DestroyNow();
}

Object* ObjectTable::Resolve(Handle handle) {
    const Table& t = table();
    if (handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    // If slot 3 is freed at generation 1 and reused, the new handle is {3, 2}, and the old {3, 1}
    // yields null.
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t ObjectTable::LiveCount() { return table().live; }

std::uint32_t ObjectTable::SlotCount() { return static_cast<std::uint32_t>(table().slots.size()); }

Object* ObjectTable::At(std::uint32_t index) { return table().slots[index].object; }

Handle ObjectTable::Register(Object* object) {
    Table& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void ObjectTable::Unregister(Handle handle) {
    Table& t = table();
    Slot& slot = t.slots[handle.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around: it is the generation of the empty handle.
    if (++slot.generation == 0) slot.generation = 1;
    t.freeSlots.push_back(handle.index);
    --t.live;
}

}  // namespace engine
