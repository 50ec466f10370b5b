#pragma once

#include "platform/sdk/debug_config.h"
#include "platform/sdk/isdk.h"

/// The SDK of a build without the phone platform: it answers from a configuration, signs requests itself, calls back
/// before it returns, and turns reports and commands into warnings.
class Other final : public ISDK {
public:
    explicit Other(DebugConfig config) : debugConfig(std::move(config)) {}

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

private:
    DebugConfig debugConfig;
};
