/*
 * Reads an easing curve from JSON by name or by number, writing `out` only once the value is known
 * to be a curve.
 */
#include "engine/tween/EaseField.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

void ReadValue(Ease& out, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string name = j.get<std::string>();
        if (const std::optional<Ease> ease = EaseFromName(name)) {
            out = *ease;
            return;
        }
        throw FieldError("'" + name + "' is not the name of an easing curve");
    }
    int value = 0;
    // The int argument selects another overload, so this does not recurse.
    ReadValue(value, j, ctx);
    if (value < 0 || value >= static_cast<int>(Ease::Count))
        throw FieldError("easing curve " + std::to_string(value) + " is out of range");
    out = static_cast<Ease>(value);
}

} // namespace engine
