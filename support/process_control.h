#pragma once

#include <windows.h>

// Ends every other process whose image path, in upper case, holds `name`, and waits up to 15 s for them to go.
// 1 when none is left.
int TerminateProcessesByName(const wchar_t* name);

// TerminateProcessesByName until it succeeds: up to `attempts` times, but at least once.
int TerminateVessaProcess(const wchar_t* name, int attempts);

// Nonzero also when the token does not hold the privilege.
BOOL EnableDebugPrivilege();

// Copies the long form of the process's image path; `capacity` is at least 100 characters.
// Returns the length of the path as the system reported it, 0 on failure.
DWORD GetProcessImagePath(DWORD processId, wchar_t* path, int capacity);

// TRUE when the path holds a "~" and its long form is now in `longPath`.
BOOL ExpandShortPath(const wchar_t* path, wchar_t* longPath, DWORD capacity);

// Nonzero when the process was told to end, with exit code 0.
BOOL TerminateProcessById(DWORD processId);
