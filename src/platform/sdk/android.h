#pragma once

#include <vector>

#include "engine/device/phone.h"
#include "platform/sdk/isdk.h"

/// What the bridge answers through, on a thread of its own choosing; the callback then runs on the main thread.
class AndroidCallBack final : public engine::BridgeProxy {
public:
    explicit AndroidCallBack(SdkCallback callback);
    ~AndroidCallBack() override;

    void Invoke(const std::string& method, const std::string& argument) override;
    void onResult(const std::string& param);

private:
    SdkCallback result;
};

/// The SDK on Android: each operation is one static call of the bridge class.
class Android final : public ISDK {
public:
    static constexpr const char* JAVA_CLASS = "com.vorn.mirel.pub.EngineBridge";

    Android();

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
    /// For the methods that take no argument of their own.
    std::string Ask(const std::string& method);

    /// The argument list of every call that passes no argument of its own.
    const std::vector<engine::BridgeArgument> defaultParam{std::string("0")};
    std::shared_ptr<engine::BridgeClass> vornSdk;
};
