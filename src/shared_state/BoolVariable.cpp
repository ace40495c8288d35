#include "shared_state/BoolVariable.h"

#include <utility>

BoolVariable::BoolVariable(std::string name) : Variable(std::move(name)) {}
