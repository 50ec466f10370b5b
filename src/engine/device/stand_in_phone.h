#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/device/phone.h"

namespace engine {

/// A keyboard on which a test types by writing the fields.
class StandInKeyboard : public TouchKeyboard {
public:
    explicit StandInKeyboard(Options options) : options(std::move(options)) {}

    Status GetStatus() const override { return status; }
    void SetActive(bool active) override { status = active ? Status::Visible : Status::Done; }
    std::string Text() const override { return options.text; }
    void SetText(std::string text) override { options.text = std::move(text); }
    void SetCharacterLimit(int limit) override { options.characterLimit = limit; }

    Options options;
    Status status = Status::Visible;
};

/// Plays the phone on a desktop and in tests: it keeps what it is told and answers from its fields. Main thread only.
class StandInPhone : public Phone, public std::enable_shared_from_this<StandInPhone> {
public:
    struct Call {
        std::string className;
        std::string method;
        std::vector<BridgeArgument> arguments;
    };

    /// Makes a new stand-in the current phone.
    static std::shared_ptr<StandInPhone> InstallNew();

    std::shared_ptr<BridgeClass> OpenClass(const std::string& name) override;

    ScreenOrientation Orientation() const override { return orientation; }
    void SetOrientation(ScreenOrientation wanted) override;
    void AllowAutoRotation(ScreenOrientation to, bool allowed) override;

    /// The player turns the phone; the screen follows if it may.
    void Turn(ScreenOrientation to);

    int SleepTimeout() const override { return sleepTimeout; }
    void SetSleepTimeout(int seconds) override { sleepTimeout = seconds; }

    ConnectionKind Connection() const override { return connection; }

    bool HasTouchKeyboard() const override { return hasTouchKeyboard; }
    std::shared_ptr<TouchKeyboard> OpenTouchKeyboard(const TouchKeyboard::Options& options) override;

    /// By method name, whatever the class; any other method answers the empty text. A call that carries a proxy gets
    /// its answer later instead, on a worker thread, through the proxy's method "onResult".
    std::map<std::string, std::string> answers;

    /// The calls so far, oldest first.
    std::vector<Call> calls;

    ConnectionKind connection = ConnectionKind::LocalArea;
    bool hasTouchKeyboard = false;

    /// The one that was opened last.
    std::shared_ptr<StandInKeyboard> keyboard;

private:
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    bool autoRotates = false;
    std::set<ScreenOrientation> forbidden;
    int sleepTimeout = systemSleepTimeout;
};

}  // namespace engine
