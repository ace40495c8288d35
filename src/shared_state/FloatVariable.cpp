#include "shared_state/FloatVariable.h"

#include <utility>

FloatVariable::FloatVariable(std::string name) : Variable(std::move(name)) {}
