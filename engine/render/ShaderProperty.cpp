#include "engine/render/ShaderProperty.h"

#include <unordered_map>
#include <vector>

namespace engine {
namespace {
struct Registry {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

// Built on first use, so that ids may be resolved while other static objects are initialised.
Registry& GetRegistry() {
    static Registry registry;
    return registry;
}
} // namespace

int ShaderProperty::ToId(std::string_view name) {
    Registry& r = GetRegistry();
    auto it = r.ids.find(std::string(name));
    if (it != r.ids.end())
        return it->second;
    r.names.emplace_back(name);
    const int id = static_cast<int>(r.names.size());
    r.ids.emplace(std::string(name), id);
    return id;
}

std::string ShaderProperty::NameOf(int id) {
    const Registry& r = GetRegistry();
    if (id < 1 || id > static_cast<int>(r.names.size()))
        return {};
    return r.names[static_cast<std::size_t>(id - 1)];
}

int ShaderProperty::MainTex() {
    static const int id = ToId("_MainTex");
    return id;
}

} // namespace engine
