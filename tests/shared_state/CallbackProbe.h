#pragma once
// A test object whose member functions note every call, with its tag and the value received, in
// a journal shared by several probes: "a:1", "b:True", "c:Harp".
#include "engine/core/Object.h"
#include "src/shared_state/ValueConversion.h"

#include <functional>
#include <string>
#include <vector>

using Journal = std::vector<std::string>;

template <class T> std::string Show(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return ValueConversion::FormatBool(value);
    else if constexpr (std::is_same_v<T, float>)
        return ValueConversion::FormatFloat(value);
    else if constexpr (std::is_same_v<T, std::string>)
        return value;
    else
        return value ? value->GetName() : "(empty)";
}

template <class T> class CallbackProbe : public engine::Object {
public:
    CallbackProbe(Journal& journal, std::string tag)
        : Object(tag), journal_(&journal), tag_(std::move(tag)) {}

    std::function<void(const T&)> then; // runs after the note, inside the callback

    void OnValue(const T& value) {
        journal_->push_back(tag_ + ":" + Show(value));
        if (then)
            then(value);
    }
    void OnOther(const T& value) { journal_->push_back(tag_ + "/other:" + Show(value)); }

private:
    Journal* journal_;
    std::string tag_;
};
