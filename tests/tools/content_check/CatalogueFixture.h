#pragma once
// A small, valid catalogue in a fresh temporary content folder, for tests to break one rule at a time:
//
//   groups   01_Strings: Harp, Double Bass, Viola      02_Brass: Tuba
//   sounds   sounds/<Name>.ogg (real ones, copied from the game's content; Viola: a tone in .wav)
//   icons    icons/a.atlas.json with a sprite each over the opaque left half of icons/a.png (128 x 64,
//            its right half transparent)
//   model    models/m.template.json, shared by all: a ModelInstance of models/m.glb (the game's harp)
//            and a BoxCollider
//   game     an empty first scene (scenes/main.scene.json), the game's fonts, and the manifest of it
//            all (Seal() makes it again after a change the test wants the manifest to agree with)
#include "engine/assets/ContentManifest.h"
#include "engine/render/PngEncoder.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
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
            CopyFromGame(std::string("sounds/instruments/") + s + ".ogg", std::string("sounds/") + s + ".ogg");
        Write("sounds/Viola.wav", Wav(8000));
        nlohmann::json sprites = nlohmann::json::object();
        for (const char* s : {"Harp", "DoubleBass", "Viola", "Tuba"})
            sprites[s] = {{"x", 0}, {"y", 0}, {"w", 64}, {"h", 64}};
        WriteJson("icons/a.atlas.json", {{"texture", "icons/a.png"}, {"sprites", sprites}});
        std::vector<uint8_t> rgba(128 * 64 * 4, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                for (int c = 0; c < 4; ++c)
                    rgba[(static_cast<std::size_t>(y) * 128 + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)] = 200;
        const std::vector<uint8_t> png = engine::PngEncoder::Encode(128, 64, rgba);
        Write("icons/a.png", std::string(png.begin(), png.end()));
        CopyFromGame("models/instruments/Harp.glb", "models/m.glb");
        Write("models/m.template.json", R"({"type": "ObjectTemplate", "entities": [{"id": 1, "name": "Model", "components": [
            {"id": 2, "type": "ModelInstance", "fields": {"model": "models/m.glb"}},
            {"id": 3, "type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [0.5, 1, 0.5]}}]}]})");
        Write("scenes/main.scene.json", R"({"entities": []})");
        CopyFromGame("fonts/ui_font.json", "fonts/ui_font.json");
        CopyFromGame("fonts/ui_font.png", "fonts/ui_font.png");
        Seal();
    }
    // Writes the manifest of the folder as it is now.
    void Seal() const {
        engine::ContentManifest manifest;
        for (const auto& e : std::filesystem::recursive_directory_iterator(root_)) {
            const std::string path = e.path().lexically_relative(root_).generic_string();
            if (!e.is_regular_file() || path == engine::ContentManifest::kFileName)
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            manifest.Add(path, engine::ContentManifest::Stamp(engine::Bytes(bytes.begin(), bytes.end())));
        }
        Write(engine::ContentManifest::kFileName, manifest.ToText());
    }
    ~CatalogueFixture() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    CatalogueFixture(const CatalogueFixture&) = delete;
    CatalogueFixture& operator=(const CatalogueFixture&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    // Replaces an existing file. The temporary stream closes at the end of its statement, so the
    // bytes are handed over before the method returns.
    void Write(const std::string& path, const std::string& bytes) const {
        std::filesystem::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path, std::ios::binary) << bytes;
    }
    void WriteJson(const std::string& path, const nlohmann::json& doc) const { Write(path, doc.dump(2)); }
    // Throws on a missing or malformed file, so a test that has damaged a file's JSON cannot edit
    // it through here afterwards.
    nlohmann::json ReadJson(const std::string& path) const {
        return nlohmann::json::parse(std::ifstream(root_ / path));
    }
    // Removing a path that does not exist is not an error and does nothing.
    void Remove(const std::string& path) const { std::filesystem::remove(root_ / path); }
    // A file of the game's own content folder, copied into this one.
    void CopyFromGame(const std::string& from, const std::string& to) const {
        std::filesystem::create_directories((root_ / to).parent_path());
        // Without overwrite_existing, copy_file would throw when a test replaces a file already
        // there.
        std::filesystem::copy_file(std::filesystem::path(MELODEX_CONTENT_DIR) / from, root_ / to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A mono 16-bit WAV file of a tenth of a second of a tone of `amplitude` (0: silence).
    static std::string Wav(int amplitude) {
        // At 44100 frames a second, 4410 frames last a tenth of a second; with two bytes each they
        // take 8820 bytes.
        const uint32_t frames = 4410, bytes = frames * 2;
        std::string w = "RIFF";
        // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
        auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xff); };
        auto u16 = [&](uint16_t v) { w += static_cast<char>(v & 0xff); w += static_cast<char>(v >> 8); };
        // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of remaining header and
        // 8820 of samples give 8856.
        u32(36 + bytes);
        w += "WAVEfmt ";
        // In order: size of the format block, PCM, one channel, frames a second, bytes a second
        // (44100 * 2), bytes a frame, bits a sample.
        u32(16); u16(1); u16(1); u32(44100); u32(88200); u16(2); u16(16);
        w += "data";
        u32(bytes);
        // The phase grows by 0.0627 radians a frame, about 100 frames a period. The amplitude must
        // stay within 32767, because converting a double outside the int16_t range is undefined.
        for (uint32_t i = 0; i < frames; ++i)
            u16(static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(static_cast<double>(i) * 0.0627))));
        return w;
    }

    static std::string GroupFile(const std::string& file) {
        return "catalogue/groups/" + file + ".asset.json";
    }
    // The same text serves as the path written by Instrument and as the reference stored by Group,
    // which keeps the two in step.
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
                                           {"heightMetres", 0.6},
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
