/*
 * Adds no behaviour to Variable beyond passing on the name and calling ReflectVariable.
 */
#include "src/shared_state/EntityVariable.h"

#include "src/shared_state/VariableReflection.h"

#include <utility>

EntityVariable::EntityVariable(std::string name) : Variable(std::move(name)) {}

void EntityVariable::Reflect(engine::TypeBuilder<EntityVariable>& t) { ReflectVariable(t); }
