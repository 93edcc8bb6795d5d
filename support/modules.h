#pragma once

// The modules of this process: their paths and their exports.

#include <windows.h>

#include <string>

// The instance handle that the host passed to AppEntry. It names the log file and locates the update engines.
void RecordInstance(HINSTANCE instance);
HINSTANCE RecordedInstance();

// The full path of the process's own executable.
std::wstring HostExecutablePath();

// `relative` appended to the module's file name, so that L"..\\x" lies beside the module.
// Null names the executable. Empty when the path does not fit MAX_PATH.
std::wstring PathFromModule(HMODULE module, const wchar_t* relative);

// The module's export as a function pointer of type `Proc`, or null.
template <class Proc>
Proc FindExport(HMODULE module, const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
