#include "shared_state/EntityVariable.h"

#include <utility>

EntityVariable::EntityVariable(std::string name) : Variable(std::move(name)) {}
