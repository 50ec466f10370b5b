#pragma once

#include "platform/sdk/sdk.h"

/// The scripts' short cuts to the SDK. A table arrives here as a record.
namespace VornSdkHelper {

/// The same on every platform.
inline int GetPlatformType() {
    return 1;
}

inline std::string ProduceUri(engine::Value table, const std::string& interfaceSuffix) {
    return SDK::Instance().ProduceUri(table, interfaceSuffix);
}

inline void EngToSdk(int cmd, const engine::Value& data) {
    SDK::Instance().EngToSdk(cmd, data);
}

}  // namespace VornSdkHelper
