/*
 * Holds a variable's current value and passes it to keyed callbacks. SetValue stores and then
 * calls Raise, which walks the registry's slots and stops with an error if a callback changes the
 * registry. Conversions take another path: ConversionSource wraps the current value in a
 * VariableValue for ValueConversion to read.
 */
#include "src/shared_state/Variable.h"

#include "engine/core/DataAsset.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/PlayState.h"

#include <utility>

namespace {

VariableValue ViewOf(const bool& value) {
    VariableValue v;
    v.kind = VariableValue::Kind::Bool;
    v.boolean = value;
    return v;
}
VariableValue ViewOf(const float& value) {
    VariableValue v;
    v.kind = VariableValue::Kind::Float;
    v.number = value;
    return v;
}
VariableValue ViewOf(const std::string& value) {
    VariableValue v;
    v.kind = VariableValue::Kind::Text;
    // Refers to the variable's own string without copying it, so the view must not outlive that
    // string.
    v.text = &value;
    return v;
}
template <class X> VariableValue ViewOf(const engine::Handle<X>& value) {
    VariableValue v;
    v.kind = VariableValue::Kind::Reference;
    v.reference = value.Get();
    return v;
}

std::string TextOf(const bool& value) {
    return ValueConversion::FormatBool(value);
}
std::string TextOf(const float& value) {
    return ValueConversion::FormatFloat(value);
}
std::string TextOf(const std::string& value) {
    return value;
}
template <class X> std::string TextOf(const engine::Handle<X>& value) {
    const X* object = value.Get();
    if (!object)
        throw engine::NullReferenceError(
            "The variable refers to no object (empty, or its object no longer exists).");
    return object->ToString();
}

// An empty callback is refused before its key is read.
template <class... A> int32_t RequireKey(const engine::Callback<A...>& action) {
    if (!action)
        throw engine::ArgumentMissingError("action");
    return action.Key();
}

} // namespace

template <class T> Variable<T>::Variable(std::string name) : VariableBase(std::move(name)), actions(10) {}

template <class T> void Variable<T>::SetValue(T value) {
    // Stored before the raise, so callbacks that read the variable see the new value. There is no
    // comparison with the old one: setting an equal value raises again.
    runtimeValue = std::move(value);
    Raise();
}

template <class T> void Variable<T>::Raise() {
    // Keeps every callback where it is until the raise ends, whatever the callbacks do to the registry.
    const auto walk = actions.BeginWalk();
    const uint32_t version = actions.Version();
    const int slots = actions.SlotCount();
    // The value is read afresh for each call, so if a callback sets this variable again, the
    // nested raise runs first and the remaining callbacks here receive the newer value.
    for (int slot = 0; slot < slots; ++slot) {
        const engine::Callback<T>* call = actions.CallbackIn(slot);
        if (!call)
            continue;
        (*call)(runtimeValue);
        if (actions.Version() != version)
            throw engine::InvalidOperationError(
                "The callbacks of variable '" + GetName() +
                "' were registered or deregistered while it was being raised; the "
                "raise was stopped.");
    }
}

template <class T> bool Variable<T>::Register(const engine::Callback<T>& action, int32_t hashCode) {
    // A callback added under a chosen key must be removed by that key, since the other Deregister
    // looks under the callback's own key.
    const int32_t key = hashCode == kDeriveKey ? RequireKey(action) : hashCode;
    return actions.Add(key, action);
}

template <class T> bool Variable<T>::Deregister(const engine::Callback<T>& action) {
    return actions.Remove(RequireKey(action));
}

template <class T> bool Variable<T>::Deregister(int32_t hashKey) {
    return actions.Remove(hashKey);
}

template <class T> bool Variable<T>::ImplicitRegister(const ObjectCallback& action) {
    const int32_t key = RequireKey(action);
    if (actions.Contains(key))
        return false;
    // The wrapper copies the action and boxes the value on each call. It is filed under the
    // action's own key, which is how ImplicitDeregister finds it.
    return actions.Add(
        key, engine::Callback<T>::FromFunction(key, [action](const T& value) { action(std::any(value)); }));
}

template <class T> bool Variable<T>::ImplicitDeregister(const ObjectCallback& action) {
    return actions.Remove(RequireKey(action));
}

template <class T> void Variable<T>::ResetValue(bool alsoRaise) {
    runtimeValue = initialValue;
    if (alsoRaise)
        Raise();
}

template <class T> std::string Variable<T>::ToString() const {
    return TextOf(runtimeValue);
}

template <class T> void Variable<T>::OnBeforeStore() {
    // During play the runtime value is live, so storing leaves it alone.
    if (!engine::PlayState::IsPlaying())
        runtimeValue = initialValue;
}

template <class T> void Variable<T>::OnAfterLoad() {
    runtimeValue = initialValue;
}

template <class T> VariableValue Variable<T>::ConversionSource() const {
    return ViewOf(runtimeValue);
}

// The members are defined only here, so each value type needs its own instantiation, with matching
// ViewOf and TextOf overloads above.
template class Variable<bool>;
template class Variable<float>;
template class Variable<std::string>;
template class Variable<engine::Handle<engine::DataAsset>>;
template class Variable<engine::Handle<engine::Entity>>;
