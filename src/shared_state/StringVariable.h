#pragma once
// An observable text (the typed answer). Callbacks receive it by const reference.
#include "src/shared_state/Variable.h"

#include "engine/reflection/TypeBuilder.h"

#include <string>

extern template class Variable<std::string>;

class StringVariable : public Variable<std::string> {
public:
    explicit StringVariable(std::string name = {});

    static void Reflect(engine::TypeBuilder<StringVariable>& t);
};
