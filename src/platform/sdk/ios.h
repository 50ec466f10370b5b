#pragma once

#include "platform/sdk/isdk.h"

/// The SDK on iOS. No native side is attached, so it answers nothing; only the table of callbacks is ready for one.
class IOS final : public ISDK {
public:
    std::string Init(const engine::Ref<engine::Component>& starter) override;
    std::string GetChannelID() override { return {}; }
    std::string GetGameID() override { return {}; }
    std::string GetVersionName() override { return {}; }
    std::string GetVersionCode() override { return {}; }
    std::string GetResourceDir() override { return {}; }
    std::string GetURL() override { return {}; }
    void Login(const SdkCallback&, const std::string&) override {}
    std::string Logout() override { return {}; }
    std::string ExitApp() override { return {}; }
    std::string Sign(const std::string&) override { return {}; }
    void ReportExcepton(const std::string&, const std::string&) override {}
    std::string EngToSdk(int, const engine::Value&) override { return {}; }
    void EngToSdk(int, const engine::Value&, const SdkCallback&, const std::string&) override {}

    /// Keeps a callback, in place of an earlier one of this key, and gives the full key that OnResult takes.
    static std::string AddCallBack(int key, SdkCallback action);
    /// The native side's entry, on any thread: the callback of this full key runs once, on the main thread.
    static void OnResult(const std::string& key, const std::string& param);
};
