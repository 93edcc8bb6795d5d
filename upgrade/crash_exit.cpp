#include "upgrade/crash_exit.h"

#include <exception>

#include "upgrade/app_entry.h"

namespace {

LONG WINAPI TerminateOnUnhandledException(EXCEPTION_POINTERS*) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(kCrashExitCode));
  return EXCEPTION_EXECUTE_HANDLER;
}

// A filter left behind at unload would send the host's next crash into unmapped code.
[[gnu::destructor]] void RemoveFilter() {
  const LPTOP_LEVEL_EXCEPTION_FILTER current = SetUnhandledExceptionFilter(nullptr);
  if (current != TerminateOnUnhandledException) SetUnhandledExceptionFilter(current);
}

}  // namespace

void InstallCrashExit() {
  SetUnhandledExceptionFilter(TerminateOnUnhandledException);
  // This compiler's C++ exceptions never reach the system's filter.
  std::set_terminate([] { TerminateOnUnhandledException(nullptr); });
}
