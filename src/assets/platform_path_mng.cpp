/*
 * Builds content paths as plain text, without checking that anything exists there; the running
 * platform picks the folder, and each editor shares the folder of a mobile platform.
 */
#include "assets/platform_path_mng.h"

#include <fmt/core.h>

#include "engine/device/application.h"

namespace PlatformPathMng {

std::string GetPlatformString() {
    using enum engine::RuntimePlatform;
    switch (engine::Application::Platform()) {
        case Android:
        case WindowsEditor:
            return "assetbundles_android";
        case IOS:
        case MacEditor:
            return "assetbundles_ios";
        case Windows:
            return "assetbundles_win32";
        case Other:
            break;
    }
    return "";
}

std::string GetFilePath(std::string_view path) {
    return fmt::format("{}/{}", engine::Application::DataFolder(), path);
}

std::string SubPathByPlatform(std::string_view path) {
    if (path.empty()) return "";
    // On Android "/ui/a" becomes "assetbundles_android/ui/a"; of "//a" one slash is left over.
    if (path.starts_with('/')) path.remove_prefix(1);
    return fmt::format("{}/{}", GetPlatformString(), path);
}

}  // namespace PlatformPathMng
