#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The name of a shader property or keyword, as a number that is cheap to compare; for the main thread. Any text
/// converts to one. Code that runs each frame keeps it in a static.
class ShaderId {
public:
    ShaderId(std::string_view name);
    ShaderId(const char* name) : ShaderId(std::string_view(name)) {}
    ShaderId(const std::string& name) : ShaderId(std::string_view(name)) {}

    static ShaderId MainTexture();
    static ShaderId MainColor();

    const std::string& Name() const;
    /// The vector that holds this texture's scale and offset: its name plus "_ST".
    ShaderId ScaleAndOffset() const;

    bool operator==(const ShaderId&) const = default;

private:
    int index;
};

}  // namespace engine
