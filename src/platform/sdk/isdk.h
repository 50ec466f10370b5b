#pragma once

#include <string>

#include "engine/core/callback.h"
#include "engine/core/value.h"

namespace engine {
class Component;
}

/// Takes an answer of the platform, always on the main thread.
using SdkCallback = engine::Callback<void(const std::string&)>;

/// What the game asks of the phone platform's SDK. Where the platform has no answer, it is the empty text.
class ISDK {
public:
    virtual ~ISDK() = default;

    /// Answers with a boolean text: whether logging stays on.
    virtual std::string Init(const engine::Ref<engine::Component>& starter) = 0;

    virtual std::string GetChannelID() = 0;
    virtual std::string GetGameID() = 0;
    virtual std::string GetVersionName() = 0;
    /// A whole number in decimal.
    virtual std::string GetVersionCode() = 0;
    virtual std::string GetResourceDir() = 0;
    /// The base address of signed requests.
    virtual std::string GetURL() = 0;

    virtual void Login(const SdkCallback& callback, const std::string& defaultParam) = 0;
    virtual std::string Logout() = 0;
    virtual std::string ExitApp() = 0;

    /// Signs a request's parameters, given as a JSON object.
    virtual std::string Sign(const std::string& json) = 0;
    virtual void ReportExcepton(const std::string& message, const std::string& stackTrace) = 0;

    /// Sends a numbered command.
    virtual std::string EngToSdk(int cmd, const engine::Value& data) = 0;
    virtual void EngToSdk(int cmd, const engine::Value& data, const SdkCallback& callback,
                          const std::string& defaultParam) = 0;
};
