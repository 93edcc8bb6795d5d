#pragma once

// The binary interface towards the host.

#include <windows.h>

// Runs the job that the process's command line names and returns its result; -1 when it names none, 0 when the
// base library does not load. `instance` names the log file and locates the update engines; the rest is not read.
extern "C" int __stdcall AppEntry(HINSTANCE instance, HINSTANCE previous, wchar_t* commandLine, int showState) noexcept;

// The exit code of the process after an unhandled exception.
inline constexpr int kCrashExitCode = -10;
