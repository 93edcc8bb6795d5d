#pragma once

// From now on, an exception that nobody handles, in any thread, ends the process with kCrashExitCode.
void InstallCrashExit();
