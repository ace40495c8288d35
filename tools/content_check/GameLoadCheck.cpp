#include "tools/content_check/GameLoadCheck.h"

#include "src/GameStart.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/CheckedFileSystem.h"
#include "engine/assets/ContentJson.h"
#include "engine/assets/DiskFileSystem.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/reflection/LoadContext.h"
#include "engine/render/Model.h"
#include "engine/scenes/AssetLoader.h"
#include "engine/scenes/SceneBuilder.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PreferenceService.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/uirender/UiAssetKinds.h"
#include "engine/uirender/UiRenderer.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace tools {
namespace {

// The size test comes first because the subtraction would wrap around for a string shorter than
// the suffix.
bool HasSuffix(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

constexpr const char* kMenusRoot = "Menus";                    // the entity whose children are the screens
constexpr int kStartFrames = 600;   // 10 s of game time: the fader has lifted long before
constexpr int kFramesPerScreen = 30; // half a second: its transitions are in, its layout done

// The game put together on a hand-held clock, as the program does, over the folder.
struct Game {
    explicit Game(const fs::path& folder)
        : disk(driver.GetWorld(), folder.string()), files(disk), assets(files) {
        disk.FinishReadsInStep(std::chrono::seconds(30));
        GameStartOptions start;
        start.loadFirstScene = false; // every scene is built below, one by one
        StartGame(driver.GetWorld(), files, assets, std::move(start));
    }
    engine::HeadlessDriver driver;
    engine::DiskFileSystem disk;
    engine::CheckedFileSystem files;
    engine::AssetDatabase assets;
    engine::AssetLoader& loader = driver.GetWorld().GetService<engine::AssetLoader>();
};

} // namespace

// Turns what the loaders said into violations, each against the file it names.
class GameLoadCheck::Findings {
public:
    // Joining a dummy one-letter name and dropping the letter gives the prefix exactly as
    // AssetPath::Join writes it, which is the text Add cuts out of messages.
    Findings(const std::set<std::string, std::less<>>& files, const fs::path& folder, ContentReport& report)
        : files_(files), folder_(engine::AssetPath::Join(folder.string(), "x")), report_(report) {
        folder_.pop_back(); // the folder as the disk names it, with its separator: "content/"
    }

    void Add(const std::string& loading, std::string message) {
        // The disk's own errors name the file with the folder in front: said as a content path.
        for (std::size_t at = folder_.empty() ? std::string::npos : message.find(folder_);
             at != std::string::npos; at = message.find(folder_, at))
            message.erase(at, folder_.size());
        // "PATH: what" names its file (one that is there, or a content path that is missing); in an
        // error that passes on another's ("A: field 'x': B: not valid JSON") the last file named is
        // the one at fault.
        std::size_t named = std::string::npos;
        for (std::size_t start = 0; start != std::string::npos;) {
            const std::size_t colon = message.find(": ", start);
            if (colon == std::string::npos)
                break;
            if (NamesAFile(message.substr(start, colon - start)))
                named = start;
            start = colon + 2;
        }
        if (named != std::string::npos) {
            const std::size_t colon = message.find(": ", named);
            report_.Add(message.substr(named, colon - named), "", message.substr(colon + 2));
            return;
        }
        for (std::size_t open = message.find_first_of("'\""); open != std::string::npos;
             open = message.find_first_of("'\"", open + 1)) {
            const std::size_t close = message.find(message[open], open + 1);
            if (close == std::string::npos)
                break;
            if (std::string named = message.substr(open + 1, close - open - 1); NamesAFile(named)) {
                report_.Add(named, "", message);
                return;
            }
        }
        report_.Add(loading, "", message);
    }
    // Every error logged since the last call, against `loading` unless it names another file.
    void Take(engine::LogCapture& log, const std::string& loading) {
        for (const engine::LogEntry& e : log.Entries())
            if (e.level == engine::LogLevel::Error)
                Add(loading, e.message);
        log.Clear();
    }

private:
    // A file that is there, or a content path of a file that is missing.
    bool NamesAFile(const std::string& named) const {
        const auto normal = engine::AssetPath::Normalise(named);
        return files_.count(named) || (normal && *normal == named && named.find(' ') == std::string::npos &&
                                       named.find('.') != std::string::npos);
    }

    // Held by reference: the set and the report must outlive this object, as the locals of Run do.
    const std::set<std::string, std::less<>>& files_;
    std::string folder_;
    ContentReport& report_;
};

namespace {

// Builds a scene or template document into a scene that is never woken, then drops it.
void Build(Game& game, const std::string& path, const engine::Json& document) {
    engine::World& world = game.driver.GetWorld();
    engine::Scene* scene = world.CreateScene(engine::AssetPath::Stem(path), "check:" + path, /*awake=*/false);
    engine::LoadContext context(path, &game.assets);
    engine::SceneBuilder::Build(document, *scene, nullptr, context);
    world.DestroyScene(scene);
}

// The game started over the folder as the program starts it, headless: the fonts, the first scene,
// the scene lists it loads and the screens they show, on a hand-held clock.
struct StartedGame : Game {
    explicit StartedGame(const fs::path& folder) : Game(folder) {
        world().GetService<engine::PreferenceService>().SetStore(&prefs);
    }
    ~StartedGame() { world().GetService<engine::PreferenceService>().SetStore(nullptr); }
    engine::World& world() { return driver.GetWorld(); }
    engine::MemoryPreferenceStore prefs;
};

// Shows each screen (each child of the menus' root) on its own for a few frames, so that every
// one is laid out and measured as a player would meet it, then puts the menus back as they were.
void ShowEveryScreen(StartedGame& game) {
    std::vector<std::pair<engine::Entity*, bool>> screens;
    for (const auto& scene : game.world().GetScenes())
        if (engine::Entity* root = scene->FindByPath(kMenusRoot))
            for (engine::Entity* screen : root->GetChildren())
                screens.emplace_back(screen, screen->IsActiveSelf());
    for (auto& [screen, wasActive] : screens) {
        for (auto& [other, unused] : screens)
            other->SetActive(other == screen);
        for (int frame = 0; frame < kFramesPerScreen; ++frame)
            game.driver.Step();
    }
    for (auto& [screen, wasActive] : screens)
        screen->SetActive(wasActive);
    game.driver.Step();
}

} // namespace

GameLoadCheck::GameLoadCheck(fs::path contentFolder) : folder_(std::move(contentFolder)) {}

std::vector<std::string> GameLoadCheck::ListFiles(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(folder);
        bool hidden = false;
        for (const fs::path& part : relative)
            hidden = hidden || part.string().rfind('.', 0) == 0;
        if (hidden) {
            if (it->is_directory(ec))
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_directory(ec)) // a pipe, a device or a broken link too: the game refuses them
            files.push_back(relative.generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void GameLoadCheck::Run(ContentReport& report, LoadedFiles* loaded) const {
    const std::vector<std::string> listed = ListFiles(folder_);
    const std::set<std::string, std::less<>> files(listed.begin(), listed.end());
    Findings findings(files, folder_, report);
    engine::LogCapture log; // before the game: a damaged manifest is its first error
    Game game(folder_);
    log.Clear(); // what the game says of the manifest itself, ManifestCheck says (once)

    struct Load {
        std::string path;
        engine::AssetReference ref;
        engine::Task<engine::Handle<engine::Object>> task;
    };
    std::vector<Load> loads;
    for (const std::string& path : listed) {
        std::error_code ec;
        if (path == engine::ContentManifest::kFileName)
            continue; // ManifestCheck's
        if (!fs::is_regular_file(folder_ / path, ec)) { // refused by the game before a byte is read
            engine::Bytes none;
            std::string error;
            engine::ReadWholeFile(engine::AssetPath::Join(folder_.string(), path), none, error, engine::ReadLimit{0, 0});
            findings.Add(path, error);
            continue;
        }
        if (HasSuffix(path, ".scene.json")) {
            engine::Bytes bytes;
            std::string error;
            if (!game.files.ReadNow(path, bytes, error)) {
                findings.Add(path, error);
                continue;
            }
            try {
                Build(game, path, engine::ParseJsonFile(bytes, path));
            } catch (const std::exception& e) {
                findings.Add(path, e.what());
            }
            findings.Take(log, path);
        } else if (HasSuffix(path, ".asset.json")) {
            game.assets.Load(path);
            findings.Take(log, path);
        } else if (game.loader.Cache().Kinds().FindForPath(path) && !game.assets.IsLoaded(path)) {
            // (one the scenes already had decoded, by the same kind, is not decoded again)
            Load load{path, engine::AssetReference(path), {}};
            load.task = game.loader.Cache().LoadAsync<engine::Object>(load.ref);
            loads.push_back(std::move(load));
        }
    }
    // The asset loader's reads finish in step with the frames; a minute of real time is plenty.
    game.driver.RunUntil(
        [&] {
            return std::all_of(loads.begin(), loads.end(), [](const Load& l) { return l.task.IsDone(); });
        },
        std::chrono::seconds(60));
    for (Load& load : loads) {
        if (!load.task.IsDone()) {
            findings.Add(load.path, "did not load within a minute");
            continue;
        }
        if (load.task.IsFaulted()) {
            const std::string error = load.task.State()->ErrorMessage();
            findings.Add(load.path, error);
            load.task.State()->MarkObserved();
            if (loaded)
                loaded->failed[load.path] =
                    error.rfind(load.path + ": ", 0) == 0 ? error.substr(load.path.size() + 2) : error;
        } else if (auto* object = load.task.Result().Get()) {
            if (auto* prefab = dynamic_cast<engine::ObjectTemplate*>(object))
                Build(game, load.path, prefab->Document());
            if (auto* clip = dynamic_cast<engine::AudioClip*>(object); clip && loaded && !clip->IsEncoded()) {
                int peak = 0;
                for (int16_t v : clip->GetSamples())
                    peak = std::max(peak, std::abs(static_cast<int>(v)));
                loaded->soundPeaks[load.path] = peak;
            }
            if (auto* model = dynamic_cast<engine::Model*>(object); model && loaded)
                loaded->modelTriangles[load.path] = model->CountTriangles();
            game.loader.Cache().Release(load.ref);
        }
        findings.Take(log, load.path);
    }
    Start(findings, log);
}

void GameLoadCheck::Start(Findings& findings, engine::LogCapture& log) const {
    StartedGame game(folder_);
    log.Clear(); // the manifest's faults again: said once already
    game.world().GetService<engine::UiRenderer>().LoadFonts(game.files, "fonts");
    findings.Take(log, "fonts/ui_font.json");
    auto first = game.world().GetService<engine::SceneManager>().LoadSceneAsync(kFirstScene);
    game.driver.RunUntil([&] { return first.IsDone(); }, std::chrono::seconds(60));
    if (!first.IsDone() || first.IsFaulted()) {
        findings.Add(kFirstScene, first.IsDone() ? "the game cannot start: " + first.State()->ErrorMessage()
                                                 : "the game cannot start: it did not load within a minute");
        if (first.IsDone())
            first.State()->MarkObserved();
        findings.Take(log, kFirstScene);
        return;
    }
    for (int frame = 0; frame < kStartFrames; ++frame)
        game.driver.Step();
    findings.Take(log, kFirstScene);
    ShowEveryScreen(game);
    findings.Take(log, "scenes/menus.scene.json");
}

} // namespace tools
