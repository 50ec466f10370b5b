/*
 * Resolves a script name to its bytes by trying candidate paths in a fixed order, with one current
 * loader shared through a static pointer.
 */
#include "game/scripting/lua_file_loader.h"

#include <memory>
#include <utility>

#include "assets/platform_path_mng.h"
#include "engine/io/files.h"
#include "engine/packages/resources.h"
#include "engine/packages/text_asset.h"
#include "foundation/strings.h"

LuaFileLoader::~LuaFileLoader() {
    if (instance == this) instance = nullptr;
}

LuaFileLoader& LuaFileLoader::Instance() {
    static std::unique_ptr<LuaFileLoader> own;
    // The new loader's constructor sets the pointer before the assignment deletes an earlier one,
    // whose destructor then finds another instance and leaves it alone.
    if (!instance) own = std::make_unique<LuaFileLoader>();
    return *instance;
}

std::string LuaFileLoader::ResDir() {
    const std::string folder = PlatformPathMng::GetPlatformString();
    return folder.empty() ? "" : PlatformPathMng::GetFilePath(folder + "/");
}

std::optional<std::string> LuaFileLoader::GetResourcesBytes(const std::string& name) {
    const engine::Ref<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(name);
    if (!asset) return std::nullopt;
    // Taken out before the asset is destroyed, as the result must outlive it.
    std::string bytes = asset->Bytes();
    engine::DestroyNow(asset);
    return bytes;
}

std::optional<std::string> LuaFileLoader::ReadFile(const std::string& fileName, bool& decode) {
    std::string name = "Lua/" + fileName;
    if (!name.ends_with(".lua")) name += ".lua";
    if (!engine::Files::Below(ResDir(), name)) return std::nullopt;
    if (auto bytes = engine::Files::TryRead(GetFilePath(name))) return bytes;

    // Set only once the plain source is missing, and left set even if nothing is found. "ui/main"
    // goes from "Lua/ui/main.lua" to "Lua/ui/main.luac", then to "Lua/Binding/ui/main.luac".
    decode = true;
    name = Strings::ReplaceAll(name, ".lua", ".luac");
    if (auto bytes = engine::Files::TryRead(GetFilePath(name))) return bytes;

    name = Strings::ReplaceAll(name, "Lua/", "Lua/Binding/");
    if (auto bytes = engine::Files::TryRead(GetFilePath(name))) return bytes;
    return GetResourcesBytes(name);
}

std::string LuaFileLoader::FindFileError(const std::string& fileName) const {
    return "Not Find Lua File " + fileName;
}
