#pragma once

#include <string>
#include <string_view>

/// The paths of the content, which lies in a folder for each platform below the data folder.
namespace PlatformPathMng {

/// That folder's name; empty on a platform that has none.
std::string GetPlatformString();

/// `path` below the data folder.
std::string GetFilePath(std::string_view path);

/// `path`, less one leading "/", below the platform's folder; empty for an empty path.
std::string SubPathByPlatform(std::string_view path);

}  // namespace PlatformPathMng
