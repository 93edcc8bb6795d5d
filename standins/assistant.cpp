// The client's assistant. Without arguments it is a process that waits to be ended.
//
// With "/service JOURNAL [CONDUCT]" it is the service. CONDUCT "stuck-starting" and "stuck-stopping" never leave that
// pending state; "deaf" accepts no stop request.

#include <windows.h>

#include <winsvc.h>

#include "standins/script.h"
#include "support/unique.h"

namespace {

constexpr DWORD kTransitionMs = 200;

wchar_t serviceName[] = L"TevraHoxClientSvc";
std::wstring conduct;
SERVICE_STATUS_HANDLE statusHandle;
const Handle stopRequested(CreateEventW(nullptr, TRUE, FALSE, nullptr));

void Report(DWORD state) {
  SERVICE_STATUS status = {};
  status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
  status.dwCurrentState = state;
  status.dwControlsAccepted = state == SERVICE_RUNNING && conduct != L"deaf" ? SERVICE_ACCEPT_STOP : 0;
  SetServiceStatus(statusHandle, &status);
}

void WINAPI OnControl(DWORD control) {
  if (control != SERVICE_CONTROL_STOP) return;
  Report(SERVICE_STOP_PENDING);
  SetEvent(stopRequested.Get());
}

void WINAPI RunService(DWORD, wchar_t**) {
  statusHandle = RegisterServiceCtrlHandlerW(serviceName, OnControl);
  Report(SERVICE_START_PENDING);
  Sleep(conduct == L"stuck-starting" ? INFINITE : kTransitionMs);
  Journal(L"service: started");
  Report(SERVICE_RUNNING);

  WaitForSingleObject(stopRequested.Get(), INFINITE);
  Sleep(conduct == L"stuck-stopping" ? INFINITE : kTransitionMs);
  Journal(L"service: stopped");
  Report(SERVICE_STOPPED);
}

}  // namespace

int wmain(int count, wchar_t** words) {
  if (count < 3) {
    Journal(L"assistant: running");
    Sleep(INFINITE);
  }
  // A service does not inherit the environment of whoever starts it.
  SetEnvironmentVariableW(L"STANDIN_JOURNAL", words[2]);
  if (count > 3) conduct = words[3];
  const SERVICE_TABLE_ENTRYW services[] = {{serviceName, RunService}, {}};
  return StartServiceCtrlDispatcherW(services) ? 0 : 1;
}
