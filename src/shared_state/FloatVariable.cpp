/*
 * Forwards construction to Variable and reflection to ReflectVariable, with no float-specific
 * handling.
 */
#include "src/shared_state/FloatVariable.h"

#include "src/shared_state/VariableReflection.h"

#include <utility>

FloatVariable::FloatVariable(std::string name) : Variable(std::move(name)) {}

void FloatVariable::Reflect(engine::TypeBuilder<FloatVariable>& t) { ReflectVariable(t); }
