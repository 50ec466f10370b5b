#pragma once

#include "engine/lua/lua_file_source.h"

/// Finds script chunks: in the platform folder that the hot update fills, and last among the built-in resources.
class LuaFileLoader : public engine::LuaFileSource {
public:
    /// The new loader becomes the instance.
    LuaFileLoader() { instance = this; }
    ~LuaFileLoader() override;

    /// Makes a loader when there is none.
    static LuaFileLoader& Instance();
    static void SetInstance(LuaFileLoader* loader) { instance = loader; }

    /// The root of the script files below the data folder, ending in "/"; empty on a platform without a folder.
    static std::string ResDir();
    static std::string GetFilePath(const std::string& name) { return ResDir() + name; }
    static std::optional<std::string> GetResourcesBytes(const std::string& name);

    /// Tries "Lua/name.lua", "Lua/name.luac" and "Lua/Binding/name.luac", and then a resource of that last name.
    /// A name that would lead out of these folders is not found.
    std::optional<std::string> ReadFile(const std::string& fileName, bool& decode) override;
    std::string FindFileError(const std::string& fileName) const override;

private:
    static inline LuaFileLoader* instance = nullptr;
};
