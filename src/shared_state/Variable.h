#pragma once
// The value and the registry of an observable variable of type T (see VariableBase.h).
//
// Stored fields: initialValue (authored) and runtimeValue (shown read-only); a loader sets them
// and then calls OnAfterLoad(), which starts the run-time value from the initial value.
//
// Registry: a hash map from int key to callback with room for 10, walked in slot order (a new
// entry takes the most recently vacated slot, otherwise the next unused one). Raise walks it in
// place and allocates nothing. A callback receives a const reference to the live value.
//
// A callback must not register on or deregister from the variable that is calling it: the raise
// then stops when that callback returns, with an InvalidOperationError; the change stays and the
// callbacks still ahead are not called. A callback that throws ends the raise the same way with
// its own error. The members are defined in Variable.cpp for the five value types in use.
#include "src/shared_state/CallbackRegistry.h"
#include "src/shared_state/VariableBase.h"

#include <cstdint>
#include <string>

template <class T> class Variable : public VariableBase {
public:
    using ValueType = T;

    const T& Value() const { return runtimeValue; }
    void SetValue(T value); // stores it, then Raise(); even if unchanged
    const T& InitialValue() const { return initialValue; }
    operator const T&() const { return runtimeValue; } // a variable stands where its value is expected

    void Raise() override;
    // Adds `action` under `hashCode`, or under the key derived from it when hashCode is kDeriveKey;
    // false, keeping the entry already there, when the key is taken.
    bool Register(const engine::Callback<T>& action, int32_t hashCode);
    bool Deregister(const engine::Callback<T>& action); // under the key derived from it
    bool Deregister(int32_t hashKey);                   // false when there is no such entry
    bool ImplicitRegister(const ObjectCallback& action) override;
    bool ImplicitDeregister(const ObjectCallback& action) override;
    void ResetValue(bool alsoRaise) override;

    // The value's text: "True"/"False", a float as ValueConversion::FormatFloat writes it, the
    // text itself, or the referenced object's own text (NullReferenceError when it is empty).
    std::string ToString() const override;

    void OnBeforeStore() override; // in tools only: the stored run-time value becomes the initial value
    void OnAfterLoad() override;   // the run-time value starts from the initial value; calls nothing

    const CallbackRegistry<T>& Actions() const { return actions; } // for inspection

protected:
    explicit Variable(std::string name);
    VariableValue ConversionSource() const override;

    CallbackRegistry<T> actions;

public:
    T initialValue{};
    T runtimeValue{};
};
