/*
 * Collects which components in the scenes read and write each variable or event, and prints the
 * result as a Markdown table. AddScene starts the walk, AddEntity goes down the entity tree, and
 * AddValue goes down each component's fields until it meets an asset path. What it finds gathers
 * in assets_, so the scenes have to be added before Markdown is called. A path in a field of
 * unknown role stops the walk with an error, so that the table does not silently lack a user.
 */
#include "tools/screen_build/WiringTable.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace tools {
namespace {

using Json = nlohmann::ordered_json;

enum class Role { Reads, Writes, ReadsAndWrites };

// What each component type does with the variable or event a field names: read from the
// component's code (a Register or Value of the variable reads it, a SetValue or Raise writes it).
// A signal's persistent call on an asset writes it, and a listener's event is read: those two are
// found by their shape, not listed here.
struct FieldRole {
    const char* field; // Type.field
    Role role;
};
// AddValue compares these names exactly, with the type's full name. Nested keys are joined by
// dots, as in "listenToHideTransition.gameEvent", and list items go by the name of their list. A
// new field that holds a variable or event needs a row here, or adding its scene throws.
constexpr FieldRole kRoles[] = {
    {"ARAvailabilityManager.isARAvailable", Role::Writes},
    {"GameManager.isInArMode", Role::Reads},
    {"GameManagers.SoundManager.musicVolumeHolder", Role::Reads},
    {"GameManagers.SoundManager.effectsVolumeHolder", Role::Reads},
    {"GameManagers.SoundManager.muteHolder", Role::Reads},
    {"Melodex.PreferencesManager.musicVolumeVariable", Role::ReadsAndWrites},
    {"Melodex.PreferencesManager.effectsVolumeVariable", Role::ReadsAndWrites},
    {"Melodex.PreferencesManager.muteVariable", Role::ReadsAndWrites},
    {"Melodex.PreferencesManager.showFrameRateVariable", Role::ReadsAndWrites},
    {"Melodex.PreferencesManager.stageHintSeenVariable", Role::ReadsAndWrites},
    {"Melodex.UI.StageHint.seen", Role::Reads},
    {"Melodex.UI.StageHint.isInARMode", Role::Reads},
    {"Melodex.UI.StageHint.isListening", Role::Reads},
    {"Melodex.PreferencesManager.reduceMotionVariable", Role::ReadsAndWrites},
    {"Melodex.UI.LoopingTiledBackground.stillWhen", Role::Reads},
    {"FrameRateSwitch.showFrameRate", Role::ReadsAndWrites},
    {"MenuSystem.VariableToggle.variable", Role::ReadsAndWrites},
    {"QuizManager.answerStringVariable", Role::Reads},
    {"QuizManager.isCorrectVariable", Role::Writes},
    {"QuizManager.selectedInstrument", Role::ReadsAndWrites},
    {"QuizManager.selectedInstrumentGroup", Role::Reads},
    {"Melodex.InstrumentAnchorSpawner.selectedInstrument", Role::Reads},
    {"Melodex.InstrumentAnchorSpawner.trueSize", Role::Reads},
    {"Melodex.InstrumentAnchorSpawner.playOnArrival", Role::Reads},
    {"QuizManager.isListening", Role::Reads},
    {"Melodex.UI.ListeningCurtain.isListening", Role::Reads},
    {"Melodex.InstrumentSizeLabel.selectedInstrument", Role::Reads},
    {"ToggleButton.state", Role::Reads},
    {"PlaceOnPlane.isOnMoveState", Role::Reads},
    {"PlaceOnPlane.isPlaneRaycast", Role::ReadsAndWrites},
    {"Melodex.UI.ARMessagePopup.OnShowARMessage", Role::Writes},
    {"Melodex.UI.ARMessagePopup.isARAvailable", Role::Reads},
    {"Melodex.UI.ARMessagePopup.isInARMode", Role::Reads},
    {"Melodex.UI.ARModeToggle.isInARMode", Role::ReadsAndWrites},
    {"Melodex.UI.HiddenInARMode.isInARMode", Role::Reads},
    {"Melodex.UI.InstrumentGroupButton.selectedInstrumentGroup", Role::ReadsAndWrites},
    {"Melodex.UI.InstrumentInfoButton.selectedInstrument", Role::Writes},
    {"Melodex.UI.LevelSelectionMenu.selectedInstrumentGroup", Role::Reads},
    {"Melodex.UI.ResetQuestion.selectedInstrumentGroup", Role::Reads},
    {"Melodex.UI.QuizScreen.isARAvailable", Role::Reads},
    {"Melodex.UI.QuizScreen.isARPlaneDetected", Role::Reads},
    {"Melodex.UI.QuizScreen.isAnswerCorrect", Role::Reads},
    {"Melodex.UI.QuizScreen.isInARMode", Role::Reads},
    {"Melodex.UI.QuizScreen.selectedInstrument", Role::Reads},
    {"Melodex.UI.QuizScreen.userAnswer", Role::Writes},
    {"Melodex.SolveRewards.selectedInstrument", Role::Reads},
    {"Melodex.SolveRewards.selectedInstrumentGroup", Role::Reads},
    {"Melodex.UI.Celebration.selectedGroup", Role::Reads},
    {"Melodex.UI.Celebration.stillWhen", Role::Reads},
    {"Melodex.UI.HintPanel.selectedInstrument", Role::Reads},
    {"Melodex.UI.VerdictMark.isAnswerCorrect", Role::Reads},
    {"Melodex.UI.QuizTitleBar.isAnswerCorrect", Role::Reads},
    {"Melodex.UI.QuizTitleBar.selectedGroup", Role::Reads},
    {"Melodex.UI.QuizTitleBar.selectedInstrument", Role::Reads},
    {"ResultsScreen.currentSelectedInstrumentGroup", Role::Reads},
    {"ResultsScreen.selectedInstrument", Role::Reads},
    {"VolumeLabel.maxVolumeHolder", Role::Reads},
    {"VolumeSlider.maxVolumeHolder", Role::ReadsAndWrites},
    {"MenuSystem.Tweensitions.ScreenFader.listenToHideTransition.gameEvent", Role::Reads},
    {"MenuSystem.Tweensitions.ScreenFader.listenToHideTransition.toRaiseOnTransitionFinished", Role::Writes},
};

// Goes by the folder at the start of the string alone. Other strings, such as names or texts, are
// passed over.
bool IsWired(const Json& value) {
    if (!value.is_string())
        return false;
    const std::string& s = value.get_ref<const std::string&>();
    return s.rfind("variables/", 0) == 0 || s.rfind("events/", 0) == 0;
}

std::string Short(const std::string& path) {
    // "variables/SelectedGroup.asset.json" -> "variables/SelectedGroup"
    const auto dot = path.find(".asset.json");
    return dot == std::string::npos ? path : path.substr(0, dot);
}

} // namespace

void WiringTable::AddScene(const std::string& path, const nlohmann::ordered_json& scene) {
    if (!scene.is_object() || !scene.contains("entities") || !scene["entities"].is_array())
        throw std::runtime_error(path + ": no \"entities\" list");
    // "scenes/menus.scene.json" becomes "menus". For a path without a slash, rfind gives npos, and
    // npos + 1 wraps to 0, which keeps the whole string.
    std::string name = path.substr(path.rfind('/') + 1);
    name = name.substr(0, name.find('.'));
    for (const Json& entity : scene["entities"])
        AddEntity(name, "", entity);
}

// Builds the entity's path on the way down, so each user can be named by its place in the scene.
// An entity without a name shows as "?".
void WiringTable::AddEntity(const std::string& scene, const std::string& parent, const nlohmann::ordered_json& entity) {
    if (!entity.is_object())
        return;
    const std::string path = (parent.empty() ? "" : parent + "/") + entity.value("name", std::string("?"));
    if (entity.contains("components") && entity["components"].is_array())
        for (const Json& c : entity["components"]) {
            // A component without a type name or a fields object has nothing to look up and is
            // skipped, not treated as an error.
            if (!c.is_object() || !c.value("type", Json()).is_string() || !c.contains("fields") ||
                !c["fields"].is_object())
                continue;
            const std::string type = c["type"].get<std::string>();
            // Gives a label like "menus: Menus/Quiz (QuizScreen)". Markdown looks for the " (" to
            // find the end of the path, so the two must change together.
            const std::string who = scene + ": " + path + " (" + type.substr(type.rfind('.') + 1) + ")";
            for (const auto& [field, value] : c["fields"].items())
                AddValue(who, type + "." + field, value, type);
        }
    if (entity.contains("children") && entity["children"].is_array())
        for (const Json& child : entity["children"])
            AddEntity(scene, path, child);
}

// Handles one value and calls itself for what lies inside it. A wired string is looked up in
// kRoles, lists and objects are walked, and other values are ignored.
void WiringTable::AddValue(const std::string& who, const std::string& field, const nlohmann::ordered_json& value,
                           const std::string& type) {
    if (IsWired(value)) {
        const std::string asset = value.get<std::string>();
        for (const FieldRole& r : kRoles)
            if (field == r.field) {
                // The two tests are negative so that ReadsAndWrites passes both and the component
                // is entered on both sides.
                if (r.role != Role::Writes)
                    assets_[asset].readers.insert(who);
                if (r.role != Role::Reads)
                    assets_[asset].writers.insert(who);
                return;
            }
        throw std::runtime_error(field + " names " + asset +
                                 ", and tools/screen_build/WiringTable.cpp does not say whether it reads or writes it");
    }
    if (value.is_array()) {
        for (const Json& item : value) {
            // A signal's persistent call on an asset writes it (raises the event, sets the variable);
            // a listener's event is what it reads.
            if (item.is_object() && IsWired(item.value("target", Json())) && item.contains("method")) {
                // The method's name joins the label, so the table shows what the call does to the
                // asset. No kRoles row is needed for such a call.
                assets_[item["target"].get<std::string>()].writers.insert(who + " " + item["method"].get<std::string>());
                continue;
            }
            if (item.is_object() && IsWired(item.value("gameEvent", Json())) && type == "GameEventListener") {
                assets_[item["gameEvent"].get<std::string>()].readers.insert(who);
                // The response is walked as well, because its calls may write other assets when
                // the event arrives.
                if (item.contains("response"))
                    AddValue(who, field + ".response", item["response"], type);
                continue;
            }
            // Items keep the list's name without an index, so one kRoles row covers a list of any
            // length.
            AddValue(who, field, item, type);
        }
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items())
            AddValue(who, field + "." + key, item, type);
    }
}

// Makes one row per asset, with the users of a cell parted by break tags because a Markdown table
// row has to stay on one line.
std::string WiringTable::Markdown() const {
    // Repeated controls once: "Menus/Groups/Frame/GroupBar/Group1..8 (InstrumentGroupButton)".
    auto join = [](const std::set<std::string>& names) {
        std::map<std::string, std::vector<long>> numbered; // "head\ttail" -> the numbers between
        // The map sorts its keys, so this list remembers the order in which they first came up.
        std::vector<std::string> order;
        for (const std::string& n : names) {
            // The number sought is the one right before " (": "Group3 (ToggleButton)" splits into
            // "Group", 3 and " (ToggleButton)". Names that differ only in that number share a key
            // and become one entry.
            const std::size_t end = std::min(n.find(" ("), n.size());
            std::size_t start = end;
            while (start > 0 && std::isdigit(static_cast<unsigned char>(n[start - 1])))
                --start;
            // At most 8 digits are taken, which fits a long of 32 bits. A leading zero rules a
            // number out, since "07" would be printed back as "7".
            const bool hasNumber = start < end && end - start < 9 && n[start] != '0';
            const std::string key = hasNumber ? n.substr(0, start) + "\t" + n.substr(end) : n;
            if (!numbered.count(key))
                order.push_back(key);
            numbered[key].push_back(hasNumber ? std::stol(n.substr(start, end - start)) : -1);
        }
        std::string out;
        for (const std::string& key : order) {
            std::vector<long>& numbers = numbered[key];
            // The names arrive sorted as text, where "Group10" comes before "Group2", so the
            // numbers need sorting by value.
            std::sort(numbers.begin(), numbers.end());
            const auto tab = key.find('\t');
            std::string shown = key;
            if (tab != std::string::npos) {
                // The numbers under one key are all different, so last - first + 1 equals their
                // count only when there is no gap. 1 to 8 gives 8 and becomes "1..8", while 1, 2,
                // 4 gives 4 for three numbers.
                const std::string range = numbers.size() > 1 && numbers.back() - numbers.front() + 1 ==
                                                                    static_cast<long>(numbers.size())
                                              ? std::to_string(numbers.front()) + ".." + std::to_string(numbers.back())
                                              : std::to_string(numbers.front());
                shown = key.substr(0, tab) + range + key.substr(tab + 1);
                // Several numbers without a ".." means there was a gap, so each name is written
                // out in full instead.
                if (numbers.size() > 1 && range.find("..") == std::string::npos) {
                    shown.clear();
                    for (long v : numbers)
                        shown += (shown.empty() ? "" : "<br>") + key.substr(0, tab) + std::to_string(v) + key.substr(tab + 1);
                }
            }
            out += (out.empty() ? "" : "<br>") + shown;
        }
        // A dash marks an asset that has no writer, or no reader, in the scenes added.
        return out.empty() ? std::string("-") : out;
    };
    std::string out = "| Variable or event | Written by | Read by |\n|---|---|---|\n";
    for (const auto& [asset, users] : assets_)
        out += "| `" + Short(asset) + "` | " + join(users.writers) + " | " + join(users.readers) + " |\n";
    return out;
}

} // namespace tools
