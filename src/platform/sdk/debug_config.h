#pragma once

#include <string>
#include <utility>
#include <vector>

/// What the SDK answers in a build that runs without the phone platform.
struct DebugConfig {
    /// Command numbers with their answers, in order.
    using Answers = std::vector<std::pair<int, std::string>>;

    DebugConfig() = default;
    DebugConfig(std::string channelId, std::string gameId, std::string versionCode, std::string versionName,
                std::string url, std::string key, std::string resourceDir, Answers dictionary)
        : ChannelID(std::move(channelId)),
          GameID(std::move(gameId)),
          VersionName(std::move(versionName)),
          VersionCode(std::move(versionCode)),
          URL(std::move(url)),
          Key(std::move(key)),
          ResourceDir(std::move(resourceDir)),
          ExtParam(std::move(dictionary)) {}

    std::string ChannelID;
    std::string GameID;
    std::string VersionName;
    std::string VersionCode;
    std::string URL;
    /// Signs requests; at least 11 characters. It is never logged.
    std::string Key;
    std::string ResourceDir;
    Answers ExtParam;
};
