#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// An object of ours that the phone's side holds as an implementation of one of its interfaces.
class BridgeProxy {
public:
    explicit BridgeProxy(std::string interfaceName) : interfaceName(std::move(interfaceName)) {}
    virtual ~BridgeProxy() = default;

    /// The phone's side calls a method of the interface, on whichever thread it likes.
    virtual void Invoke(const std::string& method, const std::string& argument) = 0;

    const std::string interfaceName;
};

using BridgeArgument = std::variant<std::string, std::shared_ptr<BridgeProxy>>;

/// A class on the phone's side.
class BridgeClass {
public:
    virtual ~BridgeClass() = default;

    /// The method's answer; the empty text for a method without one.
    virtual std::string CallStatic(const std::string& method, const std::vector<BridgeArgument>& arguments) = 0;
};

/// The phone's own keyboard, which edits a copy of the text until the player closes it.
class TouchKeyboard {
public:
    enum class Status { Visible, Done, Canceled, LostFocus };

    struct Options {
        std::string text;
        std::string placeholder;
        int characterLimit = 0;  ///< in UTF-16 units; 0 for none
        bool autocorrection = true;
        bool multiline = false;
        bool secure = false;
    };

    virtual ~TouchKeyboard() = default;

    virtual Status GetStatus() const = 0;
    bool IsActive() const { return GetStatus() == Status::Visible; }

    /// Shows or hides it.
    virtual void SetActive(bool active) = 0;

    virtual std::string Text() const = 0;
    virtual void SetText(std::string text) = 0;
    virtual void SetCharacterLimit(int limit) = 0;
};

enum class ScreenOrientation { Portrait = 1, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

enum class ConnectionKind { None, Carrier, LocalArea };

/// What only a phone can do. Until another is installed, a StandInPhone serves.
class Phone {
public:
    static constexpr int neverSleep = -1;
    static constexpr int systemSleepTimeout = -2;

    static Phone& Current();
    static void Install(std::shared_ptr<Phone> phone);

    virtual ~Phone() = default;

    virtual std::shared_ptr<BridgeClass> OpenClass(const std::string& name) = 0;

    /// How the screen stands now; never `AutoRotation`.
    virtual ScreenOrientation Orientation() const = 0;
    virtual void SetOrientation(ScreenOrientation orientation) = 0;
    virtual void AllowAutoRotation(ScreenOrientation to, bool allowed) = 0;

    /// Seconds, or one of the two constants above.
    virtual int SleepTimeout() const = 0;
    virtual void SetSleepTimeout(int seconds) = 0;

    virtual ConnectionKind Connection() const = 0;

    virtual bool HasTouchKeyboard() const = 0;
    virtual std::shared_ptr<TouchKeyboard> OpenTouchKeyboard(const TouchKeyboard::Options& options) = 0;
};

}  // namespace engine
