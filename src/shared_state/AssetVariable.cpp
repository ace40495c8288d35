#include "shared_state/AssetVariable.h"

#include <utility>

AssetVariable::AssetVariable(std::string name) : Variable(std::move(name)) {}
