/*
 * Replays a script of touches and waits against the running game. Read loads the file and the
 * constructor turns its lines into steps, so a malformed line is reported before the first frame.
 * BeforeFrame hands the current step to Run and moves on until one is not over, while `spent`
 * tells a step how many frames it has had. Pictures are only queued there and saved by AfterFrame,
 * so the two have to be called around each frame, as Client::RunFrame does. OnLog collects entries
 * for the wait-log steps, and Fail ends both the script and the run.
 */
#include "app/input_script.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "app/client_options.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/input.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "foundation/strings.h"
#include "foundation/utils/captures.h"

using namespace engine;

namespace {

constexpr int kFinger = 0;

/// The words of a line, and what follows the first one as it stands.
struct Words {
    // Splits at spaces and drops the empty words between doubled ones, while `rest` keeps its
    // inner spaces: "tap Main  Menu" gives three words and the rest "Main  Menu". Both are views
    // into the line and must not outlive it.
    explicit Words(std::string_view line) {
        for (const std::string_view word : Strings::Split(line, ' ')) {
            if (!word.empty()) list.push_back(word);
        }
        const std::size_t end = line.find(' ');
        rest = end == std::string_view::npos ? std::string_view() : Strings::Trim(line.substr(end));
    }
    std::vector<std::string_view> list;
    std::string_view rest;
};

std::int64_t Frames(std::string_view step, std::string_view word) {
    const std::optional<std::int64_t> frames = Strings::ParseNumber<std::int64_t>(word);
    if (!frames || *frames < 1) throw std::invalid_argument(fmt::format("{}: expected frames from 1 up", step));
    return *frames;
}

Vector2 Point(std::string_view step, std::string_view x, std::string_view y) {
    const std::optional<float> px = Strings::ParseNumber<float>(x);
    const std::optional<float> py = Strings::ParseNumber<float>(y);
    // Infinity and NaN are refused here, so that no touch gets a position that is not on any
    // screen.
    if (!px || !py || !std::isfinite(*px) || !std::isfinite(*py)) {
        throw std::invalid_argument(fmt::format("{}: expected a point X Y", step));
    }
    return {*px, *py};
}

/// Where a finger touches the middle of an object on a canvas; none for an object that is not on one.
std::optional<Vector2> ScreenPointOf(const SceneObject& object) {
    // The cast gives null for an object with a plain transform, which then counts as not being on
    // a canvas.
    const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform());
    const Ref<Canvas> canvas = rect ? Canvas::Above(*rect) : nullptr;
    if (!canvas) return std::nullopt;
    const std::array<Vector3, 4> corners = rect->WorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the middle even when the rectangle
    // is turned.
    const Vector3 middle = (corners[0] + corners[2]) / 2;
    const Ref<Camera> camera = canvas->WorldCamera();
    // Without a camera the canvas's world points are taken for screen points as they stand.
    return camera ? camera->WorldToScreenPoint(middle).XY() : middle.XY();
}

void TapAt(Vector2 point) {
    // The input shows the press and the release in two frames.
    Input::InjectTouch(kFinger, TouchPhase::Began, point);
    Input::InjectTouch(kFinger, TouchPhase::Ended, point);
}

}  // namespace

InputScript::InputScript(std::string_view text, std::string_view name) : name(name) {
    // Some editors begin a text with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    for (std::string_view line : Strings::Split(text, '\n')) {
        // Blank lines and comments are counted too, so that the number in a message is the one an
        // editor shows.
        ++number;
        line = Strings::Trim(line);
        if (line.empty() || line.front() == '#') continue;
        try {
            // ParseStep throws before either list has grown, so `steps` and `lines` keep the same
            // length and share their indexes.
            steps.push_back(ParseStep(line));
            lines.push_back(number);
        } catch (const std::invalid_argument& error) {
            throw StartError(fmt::format("--input: {}:{}: {}", name, number, error.what()));
        }
    }
    // Done last: if a line is faulty the constructor throws, the destructor does not run, and
    // nothing may be left registered with the log.
    Log::OnEntry().Add(this, &InputScript::OnLog);
}

InputScript::~InputScript() {
    Log::OnEntry().Remove(this, &InputScript::OnLog);
}

std::unique_ptr<InputScript> InputScript::Read(const std::string& file) {
    // Reading a pipe or a device would wait for a writer, maybe for ever, before anything is said.
    if (std::error_code ignored; std::filesystem::exists(file, ignored) && !Files::Exists(file)) {
        throw StartError(fmt::format("--input: cannot read {}: it is not a plain file", file));
    }
    // A file that does not exist passes the check above and is reported here.
    const std::optional<std::string> text = Files::TryRead(file);
    if (!text) throw StartError("--input: cannot read " + file);
    return std::make_unique<InputScript>(*text, file);
}

// Needs a line that is trimmed and not blank, since the first word is read unchecked. The faults
// are thrown as std::invalid_argument, to which the constructor adds the script's name and the
// line.
InputScript::Step InputScript::ParseStep(std::string_view line) {
    const Words words(line);
    const std::string_view step = words.list.front();
    const std::size_t count = words.list.size();
    const auto& word = words.list;
    const auto needs = [&](std::size_t arguments, std::string_view what) {
        // The list holds the step's own word as well, hence the one more: a drag has 5 arguments
        // and 6 words.
        if (count != arguments + 1) throw std::invalid_argument(fmt::format("{}: expected {}", step, what));
    };
    const auto text = [&](std::string_view what) {
        if (words.rest.empty()) throw std::invalid_argument(fmt::format("{}: expected {}", step, what));
        return std::string(words.rest);
    };

    if (step == "after" || step == "limit") {
        needs(1, "FRAMES");
        const std::int64_t frames = Frames(step, word[1]);
        return step == "after" ? Step(After{frames}) : Step(Limit{frames});
    }
    if (step == "wait") return Wait{text("an object's NAME")};
    if (step == "wait-log") return WaitLog{text("a TEXT")};
    if (step == "tap") {
        // Two numbers are a point; anything else names an object.
        if (count == 3 && Strings::ParseNumber<float>(word[1]) && Strings::ParseNumber<float>(word[2])) {
            // An object whose name is two numbers, such as "10 20", can therefore not be tapped by
            // its name.
            return Tap{Point(step, word[1], word[2])};
        }
        return TapObject{text("an object's NAME or a point X Y")};
    }
    if (step == "drag") {
        needs(5, "X Y X2 Y2 FRAMES");
        return Drag{Point(step, word[1], word[2]), Point(step, word[3], word[4]), Frames(step, word[5])};
    }
    if (step == "save") {
        needs(1, "a FILE");
        // Unlike a NAME or TEXT this is a single word, so the file's path cannot contain a space.
        return Save{std::string(word[1])};
    }
    if (step == "mark") return Mark{text("a TEXT")};
    if (step == "quit") {
        needs(0, "nothing after it");
        return Quit{};
    }
    throw std::invalid_argument(fmt::format(
        "unknown step \"{}\"; the steps are after, limit, wait, wait-log, tap, drag, save, mark and quit", step));
}

void InputScript::ReportUnfinished() const {
    if (Done()) return;
    Log::Warning(fmt::format("input: the run ended with {} at line {}, before its last step", name, lines[next]));
}

void InputScript::BeforeFrame() {
    while (!Done()) {
        // Has to be read before the step runs, because `next` may have moved on or reached the end
        // afterwards.
        const bool picture = std::holds_alternative<Save>(steps[next]);
        if (!Run(steps[next])) {
            // Counted only when the step goes on. "after 2" sees 0, then 1, then 2, and so is over
            // in the third call, with two frames passed.
            ++spent;
            return;
        }
        // A step that failed has ended the script.
        if (!Done()) ++next;
        spent = 0;
        // What follows a picture waits for the next frame, so that it sees how saving went.
        if (picture) return;
    }
}

void InputScript::AfterFrame() {
    // The queue is emptied before saving, so a picture that fails is not tried again in the next
    // frame.
    for (const std::string& file : std::exchange(pictures, {})) {
        try {
            if (const std::optional<std::string> fault = PictureFault(file)) throw std::runtime_error(*fault);
            Utils::ScreenShot(file);
        } catch (const std::exception& error) {
            Fail(fmt::format("cannot save {}: {}", file, error.what()));
        }
    }
}

// A step that failed also gives true, since nothing is left to go on with.
bool InputScript::Run(const Step& step) {
    if (const auto* after = std::get_if<After>(&step)) return spent >= after->frames;
    // Looks for the object before the limit is tested, so one that turns up in the very last frame
    // still counts.
    if (const auto* wait = std::get_if<Wait>(&step)) return SceneObject::Find(wait->name) || Waited(wait->name);
    if (const auto* wait = std::get_if<WaitLog>(&step)) {
        // Entries from before this step began are searched too, as long as no earlier wait-log has
        // used them up.
        const auto found = std::find_if(logged.begin(), logged.end(), [&](const std::string& text) {
            return text.find(wait->text) != std::string::npos;
        });
        if (found == logged.end()) return Waited(fmt::format("the log to say \"{}\"", wait->text));
        // Drops the find and what came before it. With a, b and c logged and b found, c stays for
        // the next wait-log.
        logged.erase(logged.begin(), found + 1);
        return true;
    }
    if (const auto* tap = std::get_if<TapObject>(&step)) {
        const Ref<SceneObject> object = SceneObject::Find(tap->name);
        const std::optional<Vector2> point = object ? ScreenPointOf(*object) : std::nullopt;
        // A tap does not wait for its object, so a script needs a wait before it if the object may
        // come later.
        if (!point) {
            Fail(fmt::format("there is no {} on a canvas to tap", tap->name));
            return true;
        }
        TapAt(*point);
        return true;
    }
    if (const auto* drag = std::get_if<Drag>(&step)) {
        // For 4 frames the finger goes down at 0, moves at 0.25, 0.5 and 0.75 of the way and is
        // lifted at the end point, which makes five touches in five frames. The first one relies
        // on `spent` being 0 when a step begins.
        const float done = static_cast<float>(spent) / static_cast<float>(drag->frames);
        const TouchPhase phase = spent == 0 ? TouchPhase::Began : done < 1 ? TouchPhase::Moved : TouchPhase::Ended;
        Input::InjectTouch(kFinger, phase, LerpUnclamped(drag->from, drag->to, std::min(done, 1.f)));
        return phase == TouchPhase::Ended;
    }
    std::visit(
        [&]<class Kind>(const Kind& simple) {
            // Each kind has its own fields, so the branches must be `if constexpr` to compile for
            // all of them. The kinds handled above match none.
            if constexpr (std::is_same_v<Kind, Limit>) limit = simple.frames;
            if constexpr (std::is_same_v<Kind, Tap>) TapAt(simple.point);
            if constexpr (std::is_same_v<Kind, Save>) pictures.push_back(simple.file);
            if constexpr (std::is_same_v<Kind, Mark>) Log::Message("input: " + simple.text);
            if constexpr (std::is_same_v<Kind, Quit>) Application::Quit();
        },
        step);
    return true;
}

bool InputScript::Waited(std::string_view what) {
    // With a limit of 3 the wait goes on while `spent` is 0, 1 and 2, and fails at 3.
    if (spent < limit) return false;
    Fail(fmt::format("waited {} frames in vain for {}", limit, what));
    return true;
}

void InputScript::Fail(const std::string& why) {
    Log::Error("input: " + why);
    // Makes Done true, so no later step runs. This also holds when AfterFrame calls it between two
    // steps.
    next = steps.size();
    Application::Quit(1);
}

void InputScript::OnLog(const std::string& text, const std::string&, LogKind) {
    // Only a wait-log still to come reads what is said.
    if (std::any_of(steps.begin() + static_cast<std::ptrdiff_t>(next), steps.end(),
                    [](const Step& step) { return std::holds_alternative<WaitLog>(step); })) {
        logged.push_back(text);
    }
}
