#pragma once
// An observable 32-bit float (the master volume).
#include "src/shared_state/Variable.h"

#include "engine/reflection/TypeBuilder.h"

#include <string>

extern template class Variable<float>;

class FloatVariable : public Variable<float> {
public:
    explicit FloatVariable(std::string name = {});

    static void Reflect(engine::TypeBuilder<FloatVariable>& t);
};
