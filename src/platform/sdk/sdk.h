#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/log.h"
#include "platform/sdk/debug_config.h"
#include "platform/sdk/isdk.h"

/// The game's one door to the phone platform. It forwards to the implementation that it picks at its first use and
/// then keeps; while there is none, operations answer the empty text and call nothing back.
///
/// Init sets the log's switch from the platform's answer and gives True or False; with logging off, errors go to
/// ReportExcepton. GetResourceDir asks only until it has an answer.
class SDK final : public ISDK {
public:
    static SDK& Instance();

    /// Has the facade answer from this configuration, unless it has picked an implementation already.
    static void DebugModle(const DebugConfig& debugConfig);

    std::string Init(const engine::Ref<engine::Component>& starter) override;
    std::string GetChannelID() override;
    std::string GetGameID() override;
    std::string GetVersionName() override;
    std::string GetVersionCode() override;
    std::string GetResourceDir() override;
    std::string GetURL() override;
    void Login(const SdkCallback& callback, const std::string& defaultParam) override;
    std::string Logout() override;
    std::string ExitApp() override;
    std::string Sign(const std::string& json) override;
    void ReportExcepton(const std::string& message, const std::string& stackTrace) override;
    std::string EngToSdk(int cmd, const engine::Value& data) override;
    void EngToSdk(int cmd, const engine::Value& data, const SdkCallback& callback,
                  const std::string& defaultParam) override;

    /// The signed address of a request to the account service. Adds the version "V" to the record `dict` if it lacks
    /// one.
    std::string ProduceUri(engine::Value& dict, const std::string& interfaceSuffix);
    std::string Md5Crypto(const std::string& msg) const;

    std::optional<DebugConfig> debugConfig;

    /// Lets go of the implementation, the configuration and the reports, so that the next run of the engine picks its
    /// own. The engine's restart calls it.
    void Forget();

private:
    SDK() = default;

    /// Null, with a warning, on a platform that has no implementation.
    ISDK* isdk();
    template <class Result, class... Parameters, class... Args>
    Result Forward(Result (ISDK::*operation)(Parameters...), const Args&... args);
    void ReportLogEntry(const std::string& text, const std::string& trace, engine::LogKind kind);

    std::unique_ptr<ISDK> _isdk;
    /// Recursive, since the warning that is logged under it may lead back here.
    std::recursive_mutex _lock;
    std::string resDir;
    bool reportsErrors = false;
};
