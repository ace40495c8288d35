#include "shared_state/StringVariable.h"

#include <utility>

StringVariable::StringVariable(std::string name) : Variable(std::move(name)) {}
