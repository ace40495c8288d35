/*
 * Fixes the generic variable to text and hands its reflection to the shared ReflectVariable.
 */
#include "src/shared_state/StringVariable.h"

#include "src/shared_state/VariableReflection.h"

#include <utility>

StringVariable::StringVariable(std::string name) : Variable(std::move(name)) {}

void StringVariable::Reflect(engine::TypeBuilder<StringVariable>& t) { ReflectVariable(t); }
