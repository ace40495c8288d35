/*
 * Hands the name to the Variable base and reflects through the shared ReflectVariable.
 */
#include "shared_state/FloatVariable.h"

#include "shared_state/VariableReflection.h"

#include <utility>

FloatVariable::FloatVariable(std::string name) : Variable(std::move(name)) {}

void FloatVariable::Reflect(engine::TypeBuilder<FloatVariable>& t) { ReflectVariable(t); }
