#pragma once
// An observable bool (AR available, AR mode on, answer correct, plane detected, ...).
#include "src/shared_state/Variable.h"

#include "engine/reflection/TypeBuilder.h"

#include <string>

extern template class Variable<bool>;

class BoolVariable : public Variable<bool> {
public:
    explicit BoolVariable(std::string name = {});

    static void Reflect(engine::TypeBuilder<BoolVariable>& t);
};
