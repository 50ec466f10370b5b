/*
 * Steps engine frames, records the log and keeps a temporary folder for a test. The stepping
 * functions all end in engine::Frame::Step and differ in when they stop. LogCapture and TempDir
 * work by lifetime: the constructor subscribes or makes the folder, and the destructor undoes it.
 */
#include "support/engine/harness.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/frame.h"
#include "engine/math/scalar.h"

namespace test {

namespace fs = std::filesystem;
using engine::LogKind;

void Step(int frames, double secondsEach) {
    for (int frame = 0; frame < frames; ++frame) engine::Frame::Step(secondsEach);
}

void Advance(double seconds) {
    // The small subtraction keeps a rounding error from costing a frame: a quotient of 3.0000001
    // still gives 3 frames, while 0.05 seconds gives 2.5 and so 3.
    Step(engine::CeilToInt(seconds / kFrameSeconds - 1e-4));
}

bool StepUntil(const std::function<bool()>& done, double secondsEach, double realSeconds) {
    // The deadline runs on the real clock, so the wait also ends when `secondsEach` is 0. `done`
    // is asked before the deadline is checked, so a condition that already holds succeeds without
    // a frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Step(1, secondsEach);
        std::this_thread::yield();
    }
    return true;
}

LogCapture::LogCapture() {
    engine::Log::OnEntry().Add(this, &LogCapture::Record);
}

LogCapture::~LogCapture() {
    engine::Log::OnEntry().Remove(this, &LogCapture::Record);
}

int LogCapture::Count(std::string_view text) const {
    // An entry counts once however often it holds the text, and an empty text matches every entry.
    const auto holds = [&](const Entry& entry) { return entry.text.find(text) != std::string::npos; };
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), holds));
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> errors;
    for (const Entry& entry : entries) {
        // Only the two harmless kinds are named, so any other kind counts as an error.
        if (entry.kind != LogKind::Message && entry.kind != LogKind::Warning) errors.push_back(entry.text);
    }
    return errors;
}

void LogCapture::Record(const std::string& text, const std::string& trace, LogKind kind) {
    entries.push_back({text, trace, kind});
}

TempDir::TempDir() {
    std::string pattern = fs::temp_directory_path() / "mirel-test-XXXXXX";
    // mkdtemp makes the folder and replaces the X's in place, so `pattern` then holds the real
    // name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    path = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all does not throw for a file it cannot delete; an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

fs::path TempDir::Write(const fs::path& name, std::string_view bytes) const {
    const fs::path file = path / name;
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::string TempDir::Read(const fs::path& name) const {
    std::ostringstream bytes;
    bytes << std::ifstream(path / name, std::ios::binary).rdbuf();
    return bytes.str();
}

}  // namespace test
