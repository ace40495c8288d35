#include "tools/content_check/GameLoadCheck.h"

#include "GameStart.h"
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

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace tools {
namespace {

bool HasSuffix(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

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

// Turns what the loaders said into violations, each against the file it names.
class Findings {
public:
    Findings(const std::set<std::string, std::less<>>& files, const fs::path& folder, ContentReport& report)
        : files_(files), folder_(engine::AssetPath::Join(folder.string(), "x")), report_(report) {
        folder_.pop_back(); // the folder as the disk names it, with its separator: "content/"
    }

    void Add(const std::string& loading, std::string message) {
        // The disk's own errors name the file with the folder in front: said as a content path.
        for (std::size_t at = folder_.empty() ? std::string::npos : message.find(folder_);
             at != std::string::npos; at = message.find(folder_, at))
            message.erase(at, folder_.size());
        // "PATH: what" names its file (one that is there, or a content path that is missing); so
        // does "... 'PATH' ..." or "... \"PATH\" ...".
        if (auto colon = message.find(": "); colon != std::string::npos) {
            const std::string named = message.substr(0, colon);
            const auto normal = engine::AssetPath::Normalise(named);
            if (files_.count(named) || (normal && *normal == named && named.find(' ') == std::string::npos &&
                                        named.find('.') != std::string::npos)) {
                report_.Add(named, "", message.substr(colon + 2));
                return;
            }
        }
        for (std::size_t open = message.find_first_of("'\""); open != std::string::npos;
             open = message.find_first_of("'\"", open + 1)) {
            const std::size_t close = message.find(message[open], open + 1);
            if (close == std::string::npos)
                break;
            if (std::string named = message.substr(open + 1, close - open - 1); files_.count(named)) {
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
    const std::set<std::string, std::less<>>& files_;
    std::string folder_;
    ContentReport& report_;
};

// Builds a scene or template document into a scene that is never woken, then drops it.
void Build(Game& game, const std::string& path, const engine::Json& document) {
    engine::World& world = game.driver.GetWorld();
    engine::Scene* scene = world.CreateScene(engine::AssetPath::Stem(path), "check:" + path, /*awake=*/false);
    engine::LoadContext context(path, &game.assets);
    engine::SceneBuilder::Build(document, *scene, nullptr, context);
    world.DestroyScene(scene);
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
        if (it->is_regular_file(ec))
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
    findings.Take(log, engine::ContentManifest::kFileName);

    struct Load {
        std::string path;
        engine::AssetReference ref;
        engine::Task<engine::Handle<engine::Object>> task;
    };
    std::vector<Load> loads;
    for (const std::string& path : listed) {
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
}

} // namespace tools
