#include "tests/harness/assistant_service.h"

#include "tests/harness/process.h"
#include "tests/harness/sandbox.h"

AssistantService::AssistantService(const fs::path& sandbox, const std::wstring& conduct)
    : manager_(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS)) {
  // Under a name of its own, so that ending the assistant's process does not end the service.
  const fs::path program = sandbox / (L"service" + conduct + L".exe");
  fs::copy(Built(LR"(standins\TevraHoxClient.exe)"), program);
  const std::wstring commandLine =
      program.native() + L" /service " + (sandbox / "journal.txt").native() + L" " + conduct;

  // The service of an earlier test may still be on its way out.
  EXPECT_TRUE(Eventually([&] {
    service_.Reset(OpenServiceW(manager_.Get(), kName, DELETE));
    if (service_) DeleteService(service_.Get());
    service_.Reset();
    service_.Reset(CreateServiceW(manager_.Get(), kName, kName, SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS,
                                  SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE, commandLine.c_str(), nullptr, nullptr,
                                  nullptr, nullptr, nullptr));
    return static_cast<bool>(service_);
  }));
}

AssistantService::~AssistantService() {
  const Handle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, Status().dwProcessId));
  if (process && TerminateProcess(process.Get(), 0)) WaitForSingleObject(process.Get(), INFINITE);
  DeleteService(service_.Get());
}

SERVICE_STATUS_PROCESS AssistantService::Status() const {
  SERVICE_STATUS_PROCESS status = {};
  DWORD needed = 0;
  QueryServiceStatusEx(service_.Get(), SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof status,
                       &needed);
  return status;
}
