#pragma once

/// Ties the layers together and starts what the application folder holds. The folders, the settings and the window
/// are ready by then. An exception ends the run before its first frame.
void StartApplication();
