/*
 * Records the calls made to bridge classes and answers them from the phone's table, at once or
 * through a proxy on a worker. The classes that OpenClass hands out share ownership of the phone,
 * so one record and one table serve them all. Orientation and touch keyboard are plain state that
 * a test changes and the game reads.
 */
#include "engine/device/stand_in_phone.h"

#include "engine/io/workers.h"

namespace engine {
namespace {

/// A long run makes calls that nobody reads, so the record forgets the oldest.
constexpr std::size_t maxRecordedCalls = 1000;

class StandInClass : public BridgeClass {
public:
    StandInClass(std::shared_ptr<StandInPhone> phone, std::string name)
        : phone(std::move(phone)), name(std::move(name)) {}

    std::string CallStatic(const std::string& method, const std::vector<BridgeArgument>& arguments) override {
        // A position in the record shifts once it is full. The copy added next also keeps a call's
        // proxy alive for as long as the call stays recorded.
        if (phone->calls.size() >= maxRecordedCalls) phone->calls.erase(phone->calls.begin());
        phone->calls.push_back({name, method, arguments});

        const auto found = phone->answers.find(method);
        if (found == phone->answers.end()) return {};
        // The first proxy that is not null takes the answer. A method without an entry in the
        // table has returned above, so its proxy is never called.
        for (const BridgeArgument& argument : arguments) {
            const auto* proxy = std::get_if<std::shared_ptr<BridgeProxy>>(&argument);
            if (proxy && *proxy) {
                AnswerLater(*proxy, found->second);
                return {};
            }
        }
        return found->second;
    }

private:
    // The answer is copied, as a test may change the table before the worker runs.
    static void AnswerLater(const std::shared_ptr<BridgeProxy>& proxy, const std::string& answer) {
        // The completion owns the proxy, so that the callback inside it dies on the main thread.
        Workers::Run([target = proxy.get(), answer] { target->Invoke("onResult", answer); }, [proxy] {});
    }

    std::shared_ptr<StandInPhone> phone;
    std::string name;
};

}  // namespace

std::shared_ptr<StandInPhone> StandInPhone::InstallNew() {
    auto phone = std::make_shared<StandInPhone>();
    Install(phone);
    return phone;
}

// The phone must be owned by a shared_ptr, as InstallNew makes it, or shared_from_this throws.
std::shared_ptr<BridgeClass> StandInPhone::OpenClass(const std::string& name) {
    return std::make_shared<StandInClass>(shared_from_this(), name);
}

void StandInPhone::SetOrientation(ScreenOrientation wanted) {
    // AutoRotation is a mode and is never stored as the orientation: the screen stays as it is
    // until Turn.
    autoRotates = wanted == ScreenOrientation::AutoRotation;
    if (!autoRotates) orientation = wanted;
}

void StandInPhone::AllowAutoRotation(ScreenOrientation to, bool allowed) {
    if (allowed) {
        forbidden.erase(to);
    } else {
        forbidden.insert(to);
    }
}

void StandInPhone::Turn(ScreenOrientation to) {
    if (autoRotates && to != ScreenOrientation::AutoRotation && !forbidden.contains(to)) orientation = to;
}

std::shared_ptr<TouchKeyboard> StandInPhone::OpenTouchKeyboard(const TouchKeyboard::Options& options) {
    // Whoever still holds the former keyboard sees it end; one that is no longer active keeps its
    // status.
    if (keyboard && keyboard->IsActive()) keyboard->status = TouchKeyboard::Status::LostFocus;
    keyboard = std::make_shared<StandInKeyboard>(options);
    return keyboard;
}

}  // namespace engine
