#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

/// Steps the engine on the test's clock.
namespace test {

inline constexpr double kFrameSeconds = 0.02;

void Step(int frames = 1, double secondsEach = kFrameSeconds);
/// Steps as many frames as cover this much time.
void Advance(double seconds);
/// Steps until `done`, giving other threads their turn; false if that takes more than `realSeconds`. With
/// `secondsEach` 0 the game's clock stands still meanwhile.
[[nodiscard]] bool StepUntil(const std::function<bool()>& done, double secondsEach = kFrameSeconds,
                             double realSeconds = 30);

/// Gives a static, such as a hook that the test sets, back the value that it had when this was made.
template <class T>
class Restore {
public:
    explicit Restore(T& held) : held(held), saved(held) {}
    ~Restore() { held = std::move(saved); }
    Restore(const Restore&) = delete;

private:
    T& held;
    T saved;
};

/// Records the log while it lives.
class LogCapture {
public:
    struct Entry {
        std::string text;
        std::string trace;
        engine::LogKind kind;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;

    /// How many entries hold this text.
    int Count(std::string_view text) const;
    bool Has(std::string_view text) const { return Count(text) > 0; }
    /// The texts of the asserts, errors and exceptions.
    std::vector<std::string> Errors() const;

    std::vector<Entry> entries;

private:
    void Record(const std::string& text, const std::string& trace, engine::LogKind kind);
};

/// A fresh folder that goes with this object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    /// Writes a file below the folder, with the folders that it needs, and gives its path.
    std::filesystem::path Write(const std::filesystem::path& name, std::string_view bytes) const;
    /// Empty for a file that is absent.
    std::string Read(const std::filesystem::path& name) const;

private:
    std::filesystem::path path;
};

}  // namespace test
