#pragma once
// The stored fields and entry points every kind of observable variable shares: its two values,
// and SetValue, Raise and ResetValue for signals wired in editor data.
#include "engine/reflection/TypeBuilder.h"
#include "src/shared_state/Variable.h"

template <class V>
void ReflectVariable(engine::TypeBuilder<V>& t) {
    using Base = Variable<typename V::ValueType>;
    t.Field("initialValue", &Base::initialValue);
    t.Field("runtimeValue", &Base::runtimeValue);
    t.EntryPoint("SetValue", &Base::SetValue);
    t.EntryPoint("Raise", &Base::Raise);
    t.EntryPoint("ResetValue", &Base::ResetValue);
}
