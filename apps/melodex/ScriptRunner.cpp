/*
 * Plays a parsed script against a live world: the owner calls AfterFrame after a frame, and that
 * moves the script on by as many commands as can finish there. Begin starts a command and Continue
 * carries it on in later frames, both answering with a Progress that says whether to come back.
 * Between frames a command is held as counters, a start time and the reason it is still waiting,
 * all reset before the next one begins; UI elements are looked up again by path at each attempt,
 * so no entity pointer outlives a frame. Failures are not thrown: Fail records the error and
 * AfterFrame stops there.
 */
#include "ScriptRunner.h"

#include "Screenshot.h"
#include "TextContrast.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/render/RenderService.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/UiEventSystem.h"
#include "src/menus/transitions/ScreenFader.h"

#include <algorithm>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <span>
#include <ostream>
#include <vector>

namespace {

// Whole pixels, for messages; the tap itself uses the unrounded point.
std::string Point(glm::vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// Walks up the parents, so the argument order matters: a button's label is below the button, not
// the other way round. A null entity gives false.
bool IsSelfOrBelow(const engine::Entity* entity, const engine::Entity* top) {
    for (; entity; entity = entity->GetParent())
        if (entity == top)
            return true;
    return false;
}

// The selectable control a tap on `entity` reaches: the nearest at or above it.
engine::Selectable* ControlAt(engine::Entity* entity) {
    // A control that is disabled or inactive is passed over and the search goes on upwards, so the
    // answer may be a control further out.
    for (; entity; entity = entity->GetParent())
        if (auto* control = entity->GetComponent<engine::Selectable>();
            control && control->IsActiveAndEnabled())
            return control;
    return nullptr;
}

// The label shown by an element: its own Text, else the first one below it.
engine::Text* LabelOf(engine::Entity& element) {
    return element.GetComponentInChildren<engine::Text>();
}

// Shown: on a visible canvas, not faded out, and of some size (below).
bool ShownOnScreen(const engine::Component& c, const engine::RectTransform& rt, engine::Rect& r);
} // namespace

// The script is moved into script_, so the body must read script_ and not the emptied parameter.
ScriptRunner::ScriptRunner(engine::World& world, Script script, std::ostream& out)
    : world_(world), script_(std::move(script)), out_(out), input_(world) {
    using Kind = ScriptCommand::Kind;
    // Only the devices the script drives are taken over. Reach commands do not count as taps: they
    // just look for a place to tap, so a script made of them leaves the pointer alone.
    bool taps = false, keys = false;
    for (const ScriptCommand& c : script_.GetCommands()) {
        taps = taps || c.kind == Kind::TapPoint || c.kind == Kind::TapElement || c.kind == Kind::TapText ||
               c.kind == Kind::Drag;
        keys = keys || c.kind == Kind::PressKey;
    }
    if (taps)
        input_.TakePointer();
    if (keys)
        input_.TakeKeys();
    // An empty script has nothing to begin, so it counts as done before the first frame.
    done_ = script_.GetCommands().empty();
}

ScriptRunner::~ScriptRunner() = default; // the input takeover gives the inputs back

int ScriptRunner::GetCurrentLine() const {
    if (IsFinished())
        return 0;
    const auto& commands = script_.GetCommands();
    // next_ has already moved past a running command: while the first one runs next_ is 1 and the
    // index is 0. Between commands it is the line about to start.
    const std::size_t index = running_ ? next_ - 1 : next_;
    return index < commands.size() ? commands[index].line : 0;
}

double ScriptRunner::Now() const {
    return world_.GetTime().realtimeSinceStartup;
}

// Builds "script:line: command: reason" and marks the run as failed. It does not leave the caller,
// which still has to return; the Progress it returns then no longer matters, because AfterFrame
// tests failed_ as well.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& why) {
    failed_ = true;
    running_ = false;
    error_ = script_.GetName() + ":" + std::to_string(command.line) + ": " + command.source + ": " + why;
}

// Measured from the moment the command began, so a tap that waits for its target spends the same
// allowance from its first attempt. A command with 0 seconds gets kDefaultTimeout.
bool ScriptRunner::TimedOut(const ScriptCommand& command) const {
    const double limit = command.seconds > 0.0 ? command.seconds : kDefaultTimeout;
    return Now() - startedAt_ >= limit;
}

// Loops until a command has to wait, the script fails or it runs out. Commands that finish at once
// therefore share a frame: an expect that has just come true, the print after it and a screenshot
// all see the same state.
void ScriptRunner::AfterFrame() {
    const auto& commands = script_.GetCommands();
    while (!IsFinished()) {
        if (running_) {
            // The test of failed_ is needed because a failing command may report Done; without it
            // the loop would go on to clean up after a command that has already ended the run.
            if (Continue(commands[next_ - 1]) == Progress::Waiting || failed_)
                return;
            running_ = false;
        }
        // Checked after the running command has finished, so the script becomes done in the same
        // call as its last command.
        if (next_ >= commands.size()) {
            done_ = true;
            return;
        }
        // next_ is advanced before Begin, which is why the running command is found at next_ - 1
        // from here on.
        const ScriptCommand& command = commands[next_++];
        running_ = true;
        // These resets must come before Begin: the tap commands read framesLeft_ above 0 as a tap
        // already under way, and a drag counts its steps from 0.
        framesLeft_ = 0;
        step_ = 0;
        startedAt_ = Now();
        waitingFor_.clear();
        if (Begin(command) == Progress::Waiting || failed_)
            return;
        running_ = false;
    }
}

// Starts a command. Kinds that wait for a condition go straight to Continue, so one that already
// holds costs no frame; the checks, prints and screenshots do all their work here. The switch has
// no default, which lets a compiler warn when a new kind is not handled.
ScriptRunner::Progress ScriptRunner::Begin(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::TapPoint:
        // A bare point is tapped as given, with no hit test and no waiting; the element and text
        // forms go through TryTap.
        return StartTap(command.from);
    case Kind::TapElement:
    case Kind::TapText:
    case Kind::WaitFor:
    case Kind::WaitDrawn:
    case Kind::Expect:
    case Kind::Reach:
    case Kind::ReachText:
    case Kind::WaitScreen:
        return Continue(command);
    case Kind::CheckLayout:
        CheckLayout(command);
        return Progress::Done;
    case Kind::CheckContrast:
        CheckContrast(command);
        return Progress::Done;
    case Kind::Drag:
        // Only the press happens in this frame. The moves and the release follow in Continue, one
        // a frame.
        input_.Pointer().Press(kPointerId, command.from);
        return Progress::Waiting;
    case Kind::WaitFrames:
        framesLeft_ = command.frames;
        return framesLeft_ > 0 ? Progress::Waiting : Progress::Done;
    case Kind::WaitSeconds:
        return command.seconds > 0.0 ? Progress::Waiting : Progress::Done;
    case Kind::PressKey:
        input_.Keys().Tap(command.key);
        // Two more frames, as for a tap, so that the press and the release have both been played
        // before the next command starts.
        framesLeft_ = 2;
        return Progress::Waiting;
    case Kind::Screenshot: {
        std::string error;
        if (!Screenshot::Save(world_.GetService<engine::RenderService>(), command.path, error))
            Fail(command, error);
        return Progress::Done;
    }
    case Kind::Print: {
        engine::Entity* element = FindElement(world_, command.path);
        engine::Text* label = element ? LabelOf(*element) : nullptr;
        if (!element)
            Fail(command, "no UI element at " + command.path);
        else if (!label)
            Fail(command, command.path + " has no text label");
        else
            out_ << command.path << ": " << label->GetText() << std::endl;
        return Progress::Done;
    }
    case Kind::Where: {
        engine::Entity* element = FindElement(world_, command.path);
        // This test is what lets PrintPlace use the RectTransform without checking it.
        if (!element)
            Fail(command, "no UI element at " + command.path);
        else if (!element->GetComponent<engine::RectTransform>())
            Fail(command, command.path + " is not a UI element (it has no RectTransform)");
        else
            PrintPlace(command.path, *element);
        return Progress::Done;
    }
    }
    return Progress::Done;
}

// Called in later frames for a command that is still running, and by Begin for the first try of
// those that wait on a condition. The conditions are tested before the timeout, so one that comes
// true in the last frame still counts as met.
ScriptRunner::Progress ScriptRunner::Continue(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::TapPoint:
    case Kind::WaitFrames:
    case Kind::PressKey:
        // Counts down before testing: "wait 3" starts at 3, waits at 2 and 1, and is done at 0 in
        // the third call after the one that began it.
        return --framesLeft_ > 0 ? Progress::Waiting : Progress::Done;
    case Kind::WaitSeconds:
        return Now() - startedAt_ >= command.seconds ? Progress::Done : Progress::Waiting;
    case Kind::Drag: {
        // Frame 1 pressed; frames 2 ... frames + 1 move along the line; then the release lands.
        ++step_;
        if (step_ <= command.frames) {
            const float t = static_cast<float>(step_) / static_cast<float>(command.frames);
            input_.Pointer().Move(kPointerId, command.from + (command.to - command.from) * t);
            return Progress::Waiting;
        }
        if (step_ == command.frames + 1) {
            input_.Pointer().Release(kPointerId, command.to);
            return Progress::Waiting;
        }
        // One frame later than the release, so that it has landed before the next command looks at
        // the result.
        return Progress::Done;
    }
    case Kind::TapElement:
    case Kind::TapText:
        // Must come before TryTap, which would otherwise look for the target again and start a
        // second tap while the first is still down.
        if (framesLeft_ > 0) // the tap is under way
            return --framesLeft_ > 0 ? Progress::Waiting : Progress::Done;
        return TryTap(command);
    case Kind::WaitFor: {
        engine::Entity* element = FindElement(world_, command.path);
        // Being active is enough here: the element may be faded out, without size or off the
        // screen. WaitDrawn is the stricter wait.
        if (element && element->IsActiveInHierarchy())
            return Progress::Done;
        if (TimedOut(command)) {
            Fail(command, element ? command.path + " is not shown" : "no UI element at " + command.path);
            return Progress::Done;
        }
        return Progress::Waiting;
    }
    case Kind::WaitDrawn: {
        engine::Entity* element = FindElement(world_, command.path);
        const auto* rt = element ? element->GetComponent<engine::RectTransform>() : nullptr;
        engine::Rect r;
        // The fader counts as a cover only at full opacity here, so the wait ends while the screen
        // is still fading in. TryReach asks for more.
        if (rt && ShownOnScreen(*rt, *rt, r) && !FaderOver(1.0f))
            return Progress::Done;
        if (TimedOut(command)) {
            Fail(command, element ? command.path + " is not drawn" : "no UI element at " + command.path);
            return Progress::Done;
        }
        return Progress::Waiting;
    }
    case Kind::Expect:
        return TryExpect(command);
    case Kind::Reach:
    case Kind::ReachText:
        return TryReach(command);
    case Kind::WaitScreen: {
        const glm::vec2 screen = world_.GetService<engine::CanvasSystem>().GetScreenSize();
        // Half a pixel of tolerance, since the sizes are floats: 960.3 matches 960, 960.5 does
        // not.
        if (std::fabs(screen.x - command.to.x) < 0.5f && std::fabs(screen.y - command.to.y) < 0.5f)
            return Progress::Done;
        if (TimedOut(command)) {
            char size[64];
            std::snprintf(size, sizeof size, "the screen is %.0fx%.0f", static_cast<double>(screen.x),
                          static_cast<double>(screen.y));
            Fail(command, size);
            return Progress::Done;
        }
        return Progress::Waiting;
    }
    // Begin finishes these in one go, so they do not wait and have nothing to carry on.
    case Kind::Screenshot:
    case Kind::Print:
    case Kind::Where:
    case Kind::CheckLayout:
    case Kind::CheckContrast:
        break;
    }
    return Progress::Done;
}

// Decides whether a tap at the element's centre would get to it. Never is kept for a missing
// RectTransform, which fails the command at once; the other obstacles may pass while the script
// waits, so they give NotYet. On anything but Yes, why holds the reason, and centre may be unset.
ScriptRunner::Reach ScriptRunner::CanTap(engine::Entity& element, glm::vec2& centre, std::string& why) {
    const std::string path = PathOf(element);
    auto* rect = element.GetComponent<engine::RectTransform>();
    if (!rect) {
        why = path + " is not a UI element (it has no RectTransform)";
        return Reach::Never;
    }
    if (!element.IsActiveInHierarchy()) {
        why = path + " is not shown";
        return Reach::NotYet;
    }
    // Where a finger would land: the centre of the element as it stands on the screen. One that
    // has shrunk to nothing (popping in or out from scale 0) offers nothing to land on.
    const engine::Rect screenRect = rect->GetScreenRect();
    centre = screenRect.Center();
    // Written as a negated test so that a size that is not a number is refused as well.
    if (!(screenRect.width > 0.0f && screenRect.height > 0.0f)) {
        why = path + " has no size on the screen";
        return Reach::NotYet;
    }
    engine::UiRaycastHit hit;
    const bool over = world_.GetService<engine::UiEventSystem>().Raycast(centre, hit);
    engine::Entity* hitEntity = over ? &hit.graphic->GetEntity() : nullptr;
    // The tap reaches the element when it lands on it or on something inside it; an element
    // that is not itself a tap target (a label inside a button) may be reached through the
    // graphic of a control around it.
    auto* own = element.GetComponent<engine::Graphic>();
    // Decides whether a hit on a parent may stand in for the element. A label that takes no taps
    // is reached through the button behind it; if the label is a target itself, a hit on the
    // parent means the tap missed the label.
    const bool ownTarget = own && own->IsActiveAndEnabled() && own->GetRaycastTarget();
    const bool reaches = hitEntity && (IsSelfOrBelow(hitEntity, &element) ||
                                       (!ownTarget && IsSelfOrBelow(&element, hitEntity)));
    // Stays null when the graphic that was hit belongs to no control. That still ends in Yes: a
    // plain graphic that takes taps has no interactable state to refuse with.
    engine::Selectable* control = reaches ? ControlAt(hitEntity) : nullptr;
    if (!hitEntity) {
        why = "nothing at its centre " + Point(centre) + " takes taps";
    } else if (!reaches) {
        why = "its centre " + Point(centre) + " is covered by " + PathOf(*hitEntity);
    } else if (control && !control->IsInteractable()) {
        why = PathOf(control->GetEntity()) + " does not take taps now (not interactable)";
    } else {
        return Reach::Yes;
    }
    return Reach::NotYet;
}

ScriptRunner::Progress ScriptRunner::StartTap(glm::vec2 point) {
    input_.Pointer().Tap(kPointerId, point);
    framesLeft_ = 2; // down in the next frame, up in the one after
    return Progress::Waiting;
}

// Looks up what the command names and asks CanTap about it, leaving the reason in waitingFor_ for
// a later timeout message. Target and centre are meaningful only on Yes. The text form does not
// answer Never, since another label with that text may still appear.
ScriptRunner::Reach ScriptRunner::FindTarget(const ScriptCommand& command, engine::Entity*& target, glm::vec2& centre) {
    using Kind = ScriptCommand::Kind;
    engine::Entity* element = FindElement(world_, command.path);
    if (!element) {
        waitingFor_ = "no UI element at " + command.path;
        return Reach::NotYet;
    }
    if (command.kind == Kind::TapElement || command.kind == Kind::Reach) {
        target = element;
        return CanTap(*element, centre, waitingFor_);
    }
    // The labels showing the text, in hierarchy order; the first whose place takes a tap wins
    // (a used letter button that shrank away does not).
    std::vector<engine::Text*> labels;
    element->GetComponentsInChildren(labels);
    // Stands as the reason if no active label has exactly this text; the loop replaces it once one
    // matches but cannot be tapped.
    waitingFor_ = "nothing below " + command.path + " shows \"" + command.expected + "\"";
    bool first = true;
    for (engine::Text* label : labels) {
        if (!label->IsActiveAndEnabled() || label->GetText() != command.expected)
            continue;
        std::string why;
        // The label itself is passed, not its button: CanTap accepts a hit on a graphic around it.
        if (CanTap(label->GetEntity(), centre, why) == Reach::Yes) {
            target = &label->GetEntity();
            return Reach::Yes;
        }
        // Keeps the reason of the first match. Later ones would overwrite it with the troubles of
        // a label further down.
        if (first)
            waitingFor_ = "\"" + command.expected + "\" at " + PathOf(label->GetEntity()) + ": " + why;
        first = false;
    }
    return Reach::NotYet;
}

// Tried once a frame until the target can be tapped. After StartTap the command stays running, and
// Continue counts the tap's frames instead of coming back here.
ScriptRunner::Progress ScriptRunner::TryTap(const ScriptCommand& command) {
    engine::Entity* element = nullptr;
    glm::vec2 centre{0.0f};
    const Reach reach = FindTarget(command, element, centre);
    if (reach == Reach::Yes)
        return StartTap(centre);
    if (reach == Reach::Never || TimedOut(command)) {
        Fail(command, waitingFor_);
        return Progress::Done;
    }
    return Progress::Waiting;
}

// Sends no input. It starts from the same test as a tap and then demands that the place is
// settled, turning Yes back into NotYet for each thing still in motion.
ScriptRunner::Progress ScriptRunner::TryReach(const ScriptCommand& command) {
    engine::Entity* element = nullptr;
    glm::vec2 centre{0.0f};
    Reach reach = FindTarget(command, element, centre);
    // A place to point a real mouse at must stay put: nothing it sits in may still be moving.
    auto& tweens = world_.GetService<engine::TweenManager>();
    // Starts from null unless the target is reachable, which skips the loop. The parents are
    // checked too, because a panel sliding in moves a button that has no tween of its own.
    for (const engine::Entity* e = reach == Reach::Yes ? element : nullptr; e; e = e->GetParent())
        if (tweens.IsTweening(e->GetTransform())) {
            waitingFor_ = PathOf(*e) + " is still moving";
            reach = Reach::NotYet;
            break;
        }
    // Nor fading: a screen takes taps from the start of its fade-in, but is settled only once
    // drawn whole (what a screenshot after reach shows).
    if (reach == Reach::Yes && engine::CanvasGroup::EffectiveAlpha(*element) < 1.0f) {
        waitingFor_ = PathOf(*element) + " is still fading in";
        reach = Reach::NotYet;
    }
    // A threshold of 0 lets an active, enabled fader image block even when it is fully
    // transparent, so the fader has to be switched off and not just faded out.
    if (reach == Reach::Yes && FaderOver(0.0f)) {
        waitingFor_ = "the screen's fader still shows";
        reach = Reach::NotYet;
    }
    if (reach == Reach::Yes) {
        // The text form prints the path of the label it found, since the command names just an
        // element above it.
        PrintPlace(command.kind == ScriptCommand::Kind::Reach ? command.path : PathOf(*element), *element);
        return Progress::Done;
    }
    if (reach == Reach::Never || TimedOut(command))
        Fail(command, waitingFor_);
    return reach == Reach::Never || failed_ ? Progress::Done : Progress::Waiting;
}

// Looks through the loaded scenes for a fader whose image is active and has at least this alpha.
// The bound is inclusive: 1 finds an opaque cover, 0 an active one of whatever opacity. A fader
// without an image is skipped.
bool ScriptRunner::FaderOver(float atLeastAlpha) const {
    for (const auto& scene : world_.GetScenes()) {
        if (!scene->IsLoaded())
            continue;
        for (engine::Entity* root : scene->GetRootEntities()) {
            std::vector<MenuSystem::Tweensitions::ScreenFader*> faders;
            root->GetComponentsInChildren(faders);
            for (const auto* fader : faders)
                if (const engine::Image* image = fader->image.Get();
                    image && image->IsActiveAndEnabled() && image->GetColor().a >= atLeastAlpha)
                    return true;
        }
    }
    return false;
}

// The element must have a RectTransform. Where checks that itself, and TryReach gets here only
// after CanTap has said Yes.
void ScriptRunner::PrintPlace(const std::string& path, const engine::Entity& element) {
    const engine::Rect r = element.GetComponent<engine::RectTransform>()->GetScreenRect();
    char text[96];
    std::snprintf(text, sizeof text, " at %.0f,%.0f size %.0fx%.0f", static_cast<double>(r.x), static_cast<double>(r.y),
                  static_cast<double>(r.width), static_cast<double>(r.height));
    out_ << path << text << std::endl;
}

namespace {
std::string Describe(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "%.0f,%.0f size %.0fx%.0f", static_cast<double>(r.x), static_cast<double>(r.y),
                  static_cast<double>(r.width), static_cast<double>(r.height));
    return text;
}
// "Box*" names every entity whose name starts with "Box"; any other pattern one name.
bool NameMatches(const std::string& name, const std::string& pattern) {
    // "Box*" compares the first 3 characters, so "Box12" matches and "Bo" does not. A lone "*"
    // compares none and matches every name.
    if (!pattern.empty() && pattern.back() == '*')
        return name.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
    return name == pattern;
}
// The slack widens outer on all four sides: with 0.5, an inner rect starting at -0.5 is still
// inside a screen that starts at 0.
bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}
// Shown: on a visible canvas, not faded out, and of some size.
bool ShownOnScreen(const engine::Component& c, const engine::RectTransform& rt, engine::Rect& r) {
    // Says nothing about the screen's edges: a rect wholly outside them still counts, which is
    // what allows CheckLayout to report it. r is written only once the canvas and fade tests have
    // passed.
    const engine::Canvas* canvas = rt.GetCanvas();
    if (!c.IsActiveAndEnabled() || !canvas || !canvas->IsVisible() ||
        engine::CanvasGroup::EffectiveAlpha(c.GetEntity()) <= 0.0f)
        return false;
    r = rt.GetScreenRect();
    return r.width > 0.0f && r.height > 0.0f;
}
// The labels below `root` that show some text on a visible canvas, with their rects on the screen.
struct ShownLabel {
    engine::Text* label;
    const engine::RectTransform* rt;
    engine::Rect r;
};
// Labels with empty text are left out, so they are neither checked nor counted. The result points
// at live components and is meant to be used up within the same call.
std::vector<ShownLabel> ShownLabels(engine::Entity& root) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts);
    std::vector<ShownLabel> shown;
    for (engine::Text* label : texts) {
        const auto* rt = label->GetEntity().GetComponent<engine::RectTransform>();
        engine::Rect r;
        if (rt && !label->GetText().empty() && ShownOnScreen(*label, *rt, r))
            shown.push_back({label, rt, r});
    }
    return shown;
}
} // namespace

// Without a path, takes the root entities of all loaded scenes. On false the command has already
// failed and the caller just returns.
bool ScriptRunner::CheckedRoots(const ScriptCommand& command, std::vector<engine::Entity*>& roots) {
    if (!command.path.empty()) {
        engine::Entity* element = FindElement(world_, command.path);
        if (!element) {
            Fail(command, "no UI element at " + command.path);
            return false;
        }
        roots.push_back(element);
        return true;
    }
    for (const auto& scene : world_.GetScenes())
        if (scene->IsLoaded())
            for (engine::Entity* root : scene->GetRootEntities())
                roots.push_back(root);
    return true;
}

// Gathers all the problems before failing, so that one run shows more than the first. Hidden
// controls and labels are neither judged nor counted.
void ScriptRunner::CheckLayout(const ScriptCommand& command) {
    constexpr float kSlack = 0.5f; // pixels: rects land on fractions of a pixel
    // A finger's target: 44 CSS px (about 7 mm) on its shortest side. The desktop window draws one
    // CSS px a window pixel (the program does not scale its UI with the monitor's content scale).
    constexpr float kMinControlSide = 44.0f;
    std::vector<engine::Entity*> roots;
    if (!CheckedRoots(command, roots))
        return;
    const glm::vec2 size = world_.GetService<engine::CanvasSystem>().GetScreenSize();
    const engine::Rect screen{0.0f, 0.0f, size.x, size.y};
    std::vector<std::string> problems;
    int controls = 0, labels = 0;
    for (engine::Entity* root : roots) {
        std::vector<engine::Selectable*> found;
        root->GetComponentsInChildren(found);
        for (engine::Selectable* control : found) {
            const auto* rt = control->GetEntity().GetComponent<engine::RectTransform>();
            engine::Rect r;
            if (!rt || !ShownOnScreen(*control, *rt, r))
                continue;
            ++controls;
            if (!Inside(r, screen, kSlack))
                problems.push_back(PathOf(control->GetEntity()) + " lies off the screen (at " + Describe(r) + ")");
            const float side = std::min(r.width, r.height);
            // The slack lets 43.5 px pass and stops 43.4. Controls matching the command's name
            // pattern are excused from this rule alone; they must still lie on the screen.
            if (side + kSlack < kMinControlSide &&
                (command.expected.empty() || !NameMatches(control->GetEntity().GetName(), command.expected))) {
                char small[64];
                std::snprintf(small, sizeof small, " is %.0f px on its shortest side", static_cast<double>(side));
                problems.push_back(PathOf(control->GetEntity()) + small + " (at " + Describe(r) +
                                   "): a control needs at least 44 px");
            }
        }
        for (const auto& [label, rt, r] : ShownLabels(*root)) {
            ++labels;
            // The block the text really takes up, which can be larger than the rect laid out for
            // it. Text that spills out is reported for that alone, even if it is off the screen
            // too.
            const engine::Rect ink = label->GetTextScreenRect();
            if (!Inside(ink, r, kSlack))
                problems.push_back(PathOf(label->GetEntity()) + ": its text (" + Describe(ink) +
                                   ") spills out of its rect (" + Describe(r) + ")");
            else if (!Inside(ink, screen, kSlack))
                problems.push_back(PathOf(label->GetEntity()) + ": its text lies off the screen (at " + Describe(ink) + ")");
        }
    }
    char summary[128];
    std::snprintf(summary, sizeof summary, "%d controls and %d labels on a %.0fx%.0f screen", controls, labels,
                  static_cast<double>(size.x), static_cast<double>(size.y));
    if (problems.empty()) {
        out_ << "checklayout: " << summary << ", all inside, every control at least 44 px"
             << (command.expected.empty() ? "" : " but " + command.expected) << std::endl;
        return;
    }
    std::string why = std::to_string(problems.size()) + " of " + summary + " are not inside or too small:";
    // The count above covers all the problems, but only the first six are listed.
    for (std::size_t i = 0; i < problems.size() && i < 6; ++i)
        why += "\n  " + problems[i];
    Fail(command, why);
}

namespace {
std::string Hex(glm::vec3 c) {
    char text[16];
    // Rounds to the nearest step: 0.5 becomes 127.5, then 128, shown as 80.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<unsigned>(std::lround(c.r * 255.0f)),
                  static_cast<unsigned>(std::lround(c.g * 255.0f)), static_cast<unsigned>(std::lround(c.b * 255.0f)));
    return text;
}
std::string RatioText(double ratio) {
    char text[32];
    // 4.47 becomes 44.7, then 44, and shows as 4.4:1, where plain rounding would print 4.5:1 for a
    // label that failed.
    std::snprintf(text, sizeof text, "%.1f:1", std::floor(ratio * 10.0) / 10.0); // never rounded up to pass
    return text;
}
} // namespace

// Where an entity stands in the order of drawing: its canvas's sorting order, its scene, then
// its place in the hierarchy (a parent before its children, siblings in order).
std::vector<int> DrawOrder(const engine::World& world, const engine::Entity& entity, const engine::Canvas* canvas) {
    // Built from the entity upwards and reversed at the end, because vectors compare from the
    // front. {0, 1, 2, 3} is canvas order 0, scene 1, root 2, child 3; its first child is {0, 1,
    // 2, 3, 0}, which compares greater because the shorter one is its prefix, so a parent sorts
    // before its children.
    std::vector<int> order;
    for (const engine::Entity* e = &entity; e; e = e->GetParent())
        order.push_back(e->GetParent() ? e->GetSiblingIndex() : 0);
    const engine::Entity* root = &entity;
    while (root->GetParent())
        root = root->GetParent();
    int scene = 0, rootIndex = 0;
    for (std::size_t i = 0; i < world.GetScenes().size(); ++i) {
        const auto& roots = world.GetScenes()[i]->GetRootEntities();
        if (auto it = std::find(roots.begin(), roots.end(), root); it != roots.end()) {
            scene = static_cast<int>(i);
            rootIndex = static_cast<int>(it - roots.begin());
        }
    }
    // The last entry so far is the root's placeholder 0, replaced by its position among the
    // scene's roots. The loop above pushes at least the entity itself, so there is a last entry.
    order.back() = rootIndex;
    order.push_back(scene);
    order.push_back(canvas ? canvas->GetEffectiveSortingOrder() : 0);
    std::reverse(order.begin(), order.end());
    return order;
}

// Reads the screen back once and measures the shown labels against that one picture, so they are
// all judged on the same frame. As in CheckLayout, problems are gathered first and reported
// together.
void ScriptRunner::CheckContrast(const ScriptCommand& command) {
    std::vector<engine::Entity*> roots;
    if (!CheckedRoots(command, roots))
        return;
    auto& render = world_.GetService<engine::RenderService>();
    const glm::ivec2 size = render.GetScreenSize();
    if (size.x < 1 || size.y < 1) {
        Fail(command, "the screen has no pixels to measure");
        return;
    }
    engine::Texture2D frame(size.x, size.y, "ContrastFrame");
    if (!render.ReadPixels(nullptr, {0, 0, size.x, size.y}, frame, 0, 0)) {
        Fail(command, "the screen could not be read");
        return;
    }
    // A view into frame, which has to stay alive and unchanged while the labels are read.
    const std::span<const uint8_t> all = frame.GetPixelData(); // bottom row first, as screen rects
    std::vector<std::string> problems;
    int labels = 0;
    // Printed only when there are no problems and some label was counted; by then the counted
    // labels have all been measured and compared with it.
    double lowest = 22.0;
    std::string lowestPath;
    std::vector<uint8_t> area;
    for (engine::Entity* root : roots) {
        for (const auto& [label, rt, r] : ShownLabels(*root)) {
            // The text's block, whole pixels, on the screen: its glyphs and the background about them.
            const engine::Rect ink = label->GetTextScreenRect();
            // Rounds outwards to whole pixels and clips to the screen: text from 10.3 to 30.5
            // covers columns 10 up to but not including 31, so 21 of them. The clipping also keeps
            // the row copies inside the picture.
            const int x0 = std::max(0, static_cast<int>(std::floor(ink.x)));
            const int y0 = std::max(0, static_cast<int>(std::floor(ink.y)));
            const int x1 = std::min(size.x, static_cast<int>(std::ceil(ink.x + ink.width)));
            const int y1 = std::min(size.y, static_cast<int>(std::ceil(ink.y + ink.height)));
            if (x1 <= x0 || y1 <= y0)
                continue; // off the screen: checklayout's to say
            // A label under something drawn over it that takes taps (a dialog's backdrop over the
            // screen behind) belongs to a screen the player cannot use now: not read.
            engine::UiRaycastHit hit;
            // All three conditions are needed. A hit on the label or on something it sits in, such
            // as its button's background, is no cover, and a graphic drawn before the label lies
            // behind it.
            if (world_.GetService<engine::UiEventSystem>().Raycast(ink.Center(), hit) &&
                !IsSelfOrBelow(&label->GetEntity(), &hit.graphic->GetEntity()) &&
                DrawOrder(world_, hit.graphic->GetEntity(), hit.canvas) >
                    DrawOrder(world_, label->GetEntity(), rt->GetCanvas()))
                continue;
            // Counted after the skips, so the summary gives the labels that were really looked at.
            ++labels;
            area.clear();
            for (int y = y0; y < y1; ++y) {
                // Four bytes a pixel, rows end to end: on a screen 960 wide, row 2 and column 10
                // start at (2 * 960 + 10) * 4 = 7720.
                const auto* row = all.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                                                static_cast<std::size_t>(x0)) * 4;
                area.insert(area.end(), row, row + static_cast<std::size_t>(x1 - x0) * 4);
            }
            glm::vec4 colour = label->GetColor();
            // The groups around the label fade it further: a colour alpha of 0.8 in a group at 0.5
            // is drawn at 0.4, and that is what the pixels show.
            colour.a *= engine::CanvasGroup::EffectiveAlpha(label->GetEntity());
            const TextContrast::Reading reading = TextContrast::Measure(area, x1 - x0, y1 - y0, colour);
            const std::string path = PathOf(label->GetEntity());
            // Without drawn text there is no ratio to use, so the label is a problem of its own
            // and stays out of the lowest.
            if (!reading.drawn) {
                problems.push_back(path + " (\"" + label->GetText() + "\"): no text is drawn there");
                continue;
            }
            if (reading.ratio < lowest) {
                lowest = reading.ratio;
                lowestPath = path;
            }
            if (reading.ratio < TextContrast::kLeast)
                problems.push_back(path + " (\"" + label->GetText() + "\"): " + RatioText(reading.ratio) + ", text " +
                                   Hex(reading.text) + " on " + Hex(reading.background));
        }
    }
    char summary[128];
    std::snprintf(summary, sizeof summary, "%d labels on a %dx%d screen", labels, size.x, size.y);
    if (problems.empty()) {
        out_ << "checkcontrast: " << summary;
        if (labels > 0)
            out_ << ", the lowest " << RatioText(lowest) << " (" << lowestPath << ")";
        out_ << std::endl;
        return;
    }
    std::string why = std::to_string(problems.size()) + " of " + summary + " read under " +
                      RatioText(TextContrast::kLeast) + ":";
    // At most eight are listed; the count above covers them all.
    for (std::size_t i = 0; i < problems.size() && i < 8; ++i)
        why += "\n  " + problems[i];
    Fail(command, why);
}

ScriptRunner::Progress ScriptRunner::TryExpect(const ScriptCommand& command) {
    engine::Entity* element = FindElement(world_, command.path);
    engine::Text* label = element ? LabelOf(*element) : nullptr;
    // With "not", the comparison has to come out false: for not "", an empty label waits and
    // "Brass" passes. A missing label satisfies neither form, so the wait goes on until one
    // exists.
    if (label && (label->GetText() == command.expected) != command.negated)
        return Progress::Done;
    if (!TimedOut(command))
        return Progress::Waiting;
    // Worked out only at the timeout, from the state in this last frame, so the message tells what
    // is there now.
    if (!element)
        Fail(command, "no UI element at " + command.path);
    else if (!label)
        Fail(command, command.path + " has no text label");
    else if (command.negated)
        Fail(command, command.path + " still shows \"" + command.expected + "\"");
    else
        Fail(command, command.path + " shows \"" + label->GetText() + "\", not \"" + command.expected + "\"");
    return Progress::Done;
}

// Finds an element by names from a root down, preferring one that is active. If there are only
// inactive ones the first is returned, which lets callers say "is not shown" instead of "no UI
// element". An empty path gives null.
engine::Entity* ScriptRunner::FindElement(engine::World& world, const std::string& path) {
    if (path.empty())
        return nullptr;
    engine::Entity* first = nullptr;
    for (const auto& scene : world.GetScenes()) {
        if (!scene->IsLoaded())
            continue;
        // Several roots may share a name (a canvas in each scene): try each.
        const std::size_t slash = path.find('/');
        // "Canvas/LetterPanel/Button07" splits into the root "Canvas" and "LetterPanel/Button07"
        // to search below it. Without a slash the whole path is the root's name, and the root
        // itself is the match.
        const std::string rootName = path.substr(0, slash);
        for (engine::Entity* root : scene->GetRootEntities()) {
            if (root->GetName() != rootName)
                continue;
            engine::Entity* found =
                slash == std::string::npos ? root : root->FindByPath(path.substr(slash + 1));
            if (!found)
                continue;
            if (found->IsActiveInHierarchy())
                return found;
            if (!first)
                first = found;
        }
    }
    return first;
}

// Gives the form FindElement reads. It holds names alone, so siblings with the same name share a
// path and looking it up may find the other one.
std::string ScriptRunner::PathOf(const engine::Entity& entity) {
    std::string path = entity.GetName();
    for (const engine::Entity* e = entity.GetParent(); e; e = e->GetParent())
        path = e->GetName() + "/" + path;
    return path;
}
