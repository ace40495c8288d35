#pragma once
#include "engine/core/ObjectId.h"

namespace engine {

class Object;

// The table of live objects that handles are resolved through (main loop only).
class ObjectRegistry {
public:
    static ObjectId Register(Object* object); // gives the object a slot
    static void Unregister(ObjectId id);      // frees the slot; handles to it read as empty from now on
    static Object* Find(ObjectId id);         // the live object, or nullptr
    static int LiveCount();                   // number of registered objects
};

} // namespace engine
