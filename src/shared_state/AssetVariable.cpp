/*
 * Hands the name to the Variable base and leaves the reflected members to ReflectVariable.
 */
#include "src/shared_state/AssetVariable.h"

#include "src/shared_state/VariableReflection.h"

#include <utility>

AssetVariable::AssetVariable(std::string name) : Variable(std::move(name)) {}

void AssetVariable::Reflect(engine::TypeBuilder<AssetVariable>& t) { ReflectVariable(t); }
