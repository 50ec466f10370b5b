#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

enum class RuntimePlatform { Android, IOS, Windows, WindowsEditor, MacEditor, Other };

/// The running program: its folders, its platform, and how it ends.
namespace Application {

/// The read-only folder that ships with the application, without a trailing "/"; empty when there is none.
const std::string& AppFolder();
void SetAppFolder(std::string folder);

/// The writable folder for content and preferences, without a trailing "/"; empty until it is set.
const std::string& DataFolder();
void SetDataFolder(std::string folder);

/// Follows the settings `platform` and `editor`: an editor counts as the one on macOS for "ios", else on Windows.
RuntimePlatform Platform();
std::string_view PlatformName();
bool IsEditor();
bool IsMobilePlatform();

/// No window and no sound device. That holds until the main loop says otherwise, and so in every test.
bool IsHeadless();
void SetHeadless(bool headless);

/// Frames a second that the main loop aims for; 0 or less means 60.
int TargetFrameRate();
void SetTargetFrameRate(int rate);

/// The bytes that the process holds in memory; 0 where the system does not say.
std::size_t ResidentMemory();

/// Ends the run after the current frame. The first status given is the process's.
void Quit(int status = 0);
bool QuitRequested();
int ExitStatus();

/// True until the run has ended and the scenes are being torn down.
bool IsPlaying();

/// For the main loop: raises `onQuit`, once, and then stops playing.
void EndRun();

inline Event<bool> onFocus;  ///< true when the window gains the focus
inline Event<bool> onPause;  ///< true when the application goes to the background
inline Event<> onQuit;       ///< before anything is destroyed

}  // namespace Application
}  // namespace engine
