#pragma once
// A reference to an object that reads as empty once the object is gone.
//
//   engine::Handle<Entity> door = scene.CreateEntity("Door");
//   scene.Destroy(door.Get());
//   assert(!door);              // empty now
#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"

#include <cstddef>
#include <type_traits>

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) : id_(object ? object->GetId() : ObjectId{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : id_(other.Id()) {}

    // The object, or nullptr once it is gone.
    T* Get() const { return static_cast<T*>(ObjectRegistry::Find(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return id_; }
    void Reset() { id_ = ObjectId{}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a; }

    // The same object viewed as U when it is one, otherwise an empty handle.
    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(static_cast<Object*>(Get())));
    }

private:
    ObjectId id_;
};

} // namespace engine
