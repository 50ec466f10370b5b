#pragma once

#include <optional>
#include <string>

namespace engine {

/// Where script chunks come from. `require`, `dofile` and `loadfile` read through the current source and nothing else.
class LuaFileSource {
public:
    /// The new source becomes the current one.
    LuaFileSource() { current = this; }
    LuaFileSource(const LuaFileSource&) = delete;
    virtual ~LuaFileSource() {
        if (current == this) current = nullptr;
    }

    /// Null while there is none.
    static LuaFileSource* Current() { return current; }
    void MakeCurrent() { current = this; }

    /// The chunk's bytes, or none. `decode` is set for anything but a plain script file; the state loads script text
    /// from either and refuses compiled chunks, so it needs no more than the bytes.
    virtual std::optional<std::string> ReadFile(const std::string& fileName, bool& decode) = 0;
    /// The message for a chunk that was not found.
    virtual std::string FindFileError(const std::string& fileName) const = 0;

protected:
    /// Whether the source reads its scripts from packages.
    bool beZip = false;

private:
    static inline LuaFileSource* current = nullptr;
};

}  // namespace engine
