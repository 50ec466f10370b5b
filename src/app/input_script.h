#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/vector.h"

/// A replayed input: steps that run one after the other, as many a frame as are ready, and feed the touches into the
/// same input as the window does. Positions are screen points, from the bottom left. One step a line; a line that
/// begins with "#" is a comment. A NAME or TEXT is the rest of the line.
///
///     after FRAMES              lets that many frames pass
///     limit FRAMES              how long each wait after it may take (at first 3600)
///     wait NAME                 until an active object of that name or path exists
///     wait-log TEXT             until a log entry holds the text; each wait-log searches behind the last one's find
///     tap NAME                  a finger down and up on the middle of an object on a canvas
///     tap X Y                   ... on a point
///     drag X Y X2 Y2 FRAMES     a finger from one point to the other, moving in each of that many frames
///     save FILE                 the picture of this frame, as PNG; the next step comes in the next frame
///     mark TEXT                 writes "input: TEXT" into the log, for whoever follows it
///     quit                      ends the run
///
/// A wait that takes too long or a tap on something that is not there ends the run with status 1 and an error line.
class InputScript {
public:
    static constexpr std::int64_t kDefaultLimit = 3600;

    /// Throws StartError, with `name` and the line of the fault.
    InputScript(std::string_view text, std::string_view name);
    ~InputScript();
    InputScript(const InputScript&) = delete;
    InputScript& operator=(const InputScript&) = delete;

    /// Throws StartError.
    static std::unique_ptr<InputScript> Read(const std::string& file);

    /// Runs the steps that are ready, before the frame's events are handled.
    void BeforeFrame();
    /// Saves the pictures that the frame was to give, once it has been drawn.
    void AfterFrame();

    bool Done() const { return next == steps.size(); }
    /// Warns that the run ends before the script does, and names the step that it stands at.
    void ReportUnfinished() const;

private:
    struct After {
        std::int64_t frames;
    };
    struct Limit {
        std::int64_t frames;
    };
    struct Wait {
        std::string name;
    };
    struct WaitLog {
        std::string text;
    };
    struct TapObject {
        std::string name;
    };
    struct Tap {
        engine::Vector2 point;
    };
    struct Drag {
        engine::Vector2 from, to;
        std::int64_t frames;
    };
    struct Save {
        std::string file;
    };
    struct Mark {
        std::string text;
    };
    struct Quit {};
    using Step = std::variant<After, Limit, Wait, WaitLog, TapObject, Tap, Drag, Save, Mark, Quit>;

    static Step ParseStep(std::string_view line);
    /// Whether the step is over; otherwise it goes on in the next frame.
    bool Run(const Step& step);
    bool Waited(std::string_view what);
    void Fail(const std::string& why);
    void OnLog(const std::string& text, const std::string& trace, engine::LogKind kind);

    std::string name;
    std::vector<Step> steps;
    /// The line of each step in the script.
    std::vector<int> lines;
    std::size_t next = 0;
    /// The frames that have begun since the current step began.
    std::int64_t spent = 0;
    std::int64_t limit = kDefaultLimit;
    /// What the log has said since the last wait-log found its text.
    std::vector<std::string> logged;
    std::vector<std::string> pictures;
};
