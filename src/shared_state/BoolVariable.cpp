/*
 * Only forwards: the name goes to Variable, and reflection goes through the shared
 * ReflectVariable.
 */
#include "src/shared_state/BoolVariable.h"

#include "src/shared_state/VariableReflection.h"

#include <utility>

BoolVariable::BoolVariable(std::string name) : Variable(std::move(name)) {}

void BoolVariable::Reflect(engine::TypeBuilder<BoolVariable>& t) { ReflectVariable(t); }
