#pragma once
// A small, valid catalogue in a fresh temporary content folder, for tests to break one rule at a time:
//
//   groups   01_Strings: Harp, Double Bass, Viola      02_Brass: Tuba
//   sounds   sounds/<Name>.ogg (Viola: .wav)            icons/a.atlas.json with a sprite each, icons/a.png
//   model    models/m.template.json, shared by all
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace content_check_test {

class CatalogueFixture {
public:
    CatalogueFixture() {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("melodex-content-check-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        Group("01_Strings", "Strings", {"Harp", "DoubleBass", "Viola"});
        Group("02_Brass", "Brass", {"Tuba"});
        Instrument("Harp", "Harp");
        Instrument("DoubleBass", "Double Bass");
        Instrument("Viola", "Viola", "sounds/Viola.wav");
        Instrument("Tuba", "Tuba");
        for (const char* s : {"Harp", "DoubleBass", "Tuba"})
            Write(std::string("sounds/") + s + ".ogg", std::string("OggS\0\x02", 6) + std::string(40, '\0'));
        Write("sounds/Viola.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(40, '\0'));
        nlohmann::json sprites = nlohmann::json::object();
        for (const char* s : {"Harp", "DoubleBass", "Viola", "Tuba"})
            sprites[s] = {{"x", 0}, {"y", 0}, {"w", 64}, {"h", 64}};
        WriteJson("icons/a.atlas.json", {{"texture", "icons/a.png"}, {"sprites", sprites}});
        Write("icons/a.png", "\x89PNG\r\n\x1a\n");
        WriteJson("models/m.template.json",
                  {{"type", "ObjectTemplate"},
                   {"entities", {{{"id", 1}, {"name", "Model"}, {"components", nlohmann::json::array()}}}}});
    }
    ~CatalogueFixture() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    CatalogueFixture(const CatalogueFixture&) = delete;
    CatalogueFixture& operator=(const CatalogueFixture&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    void Write(const std::string& path, const std::string& bytes) const {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path, std::ios::binary) << bytes;
    }
    void WriteJson(const std::string& path, const nlohmann::json& doc) const { Write(path, doc.dump(2)); }
    nlohmann::json ReadJson(const std::string& path) const {
        return nlohmann::json::parse(std::ifstream(root_ / path));
    }
    void Remove(const std::string& path) const { std::filesystem::remove(root_ / path); }

    static std::string GroupFile(const std::string& file) {
        return "catalogue/groups/" + file + ".asset.json";
    }
    static std::string InstrumentFile(const std::string& file) {
        return "catalogue/instruments/" + file + ".asset.json";
    }

    void Group(const std::string& file, const std::string& title,
               const std::vector<std::string>& instruments) const {
        nlohmann::json list = nlohmann::json::array();
        for (const std::string& i : instruments)
            list.push_back(InstrumentFile(i));
        WriteJson(GroupFile(file), {{"type", "Melodex.InstrumentGroup"},
                                    {"name", title},
                                    {"fields", {{"groupName", title}, {"instruments", list}}}});
    }
    void Instrument(const std::string& file, const std::string& name, std::string sound = {}) const {
        if (sound.empty())
            sound = "sounds/" + file + ".ogg";
        WriteJson(InstrumentFile(file), {{"type", "Melodex.InstrumentInfo"},
                                         {"name", name},
                                         {"fields",
                                          {{"instrumentName", name},
                                           {"description", "A fine instrument."},
                                           {"addressableInstrumentSound", sound},
                                           {"addressableInstrumentSprite", "icons/a.atlas.json#" + file},
                                           {"addressableInstrumentModel", "models/m.template.json"}}}});
    }
    // Sets one field of an instrument's "fields" to `value`.
    void SetField(const std::string& file, const std::string& field, const nlohmann::json& value) const {
        nlohmann::json doc = ReadJson(InstrumentFile(file));
        doc["fields"][field] = value;
        WriteJson(InstrumentFile(file), doc);
    }

private:
    std::filesystem::path root_;
};

} // namespace content_check_test
