#pragma once
// An observable reference to a scene object. It does not own the object, and reads as empty once
// the object is gone.
#include "src/shared_state/Variable.h"

#include "engine/reflection/TypeBuilder.h"

#include "engine/core/Entity.h"
#include "engine/core/Handle.h"

#include <string>

extern template class Variable<engine::Handle<engine::Entity>>;

class EntityVariable : public Variable<engine::Handle<engine::Entity>> {
public:
    explicit EntityVariable(std::string name = {});

    static void Reflect(engine::TypeBuilder<EntityVariable>& t);
};
