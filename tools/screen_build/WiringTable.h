#pragma once
// Which components write and which read each variable and event: found in the scenes' fields
// (a field that names a variables/ or events/ asset, with the role its component type gives it;
// a signal's persistent call on one writes it), printed as a Markdown table for the README.
//
//   tools::WiringTable table;
//   table.AddScene("scenes/menus.scene.json", document);   // throws std::runtime_error on a field
//   std::string markdown = table.Markdown();               // whose role is not known
//
// Not here: the game's behaviour; a component type's roles are listed in WiringTable.cpp, and a
// field the list does not know fails the build, so that the table never leaves one out.
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>

namespace tools {

class WiringTable {
public:
    void AddScene(const std::string& path, const nlohmann::ordered_json& scene);
    std::string Markdown() const;

private:
    void AddEntity(const std::string& scene, const std::string& path, const nlohmann::ordered_json& entity);
    void AddValue(const std::string& who, const std::string& field, const nlohmann::ordered_json& value,
                  const std::string& type);

    struct Users {
        std::set<std::string> writers, readers;
    };
    std::map<std::string, Users> assets_; // by asset path
};

} // namespace tools
