#pragma once

#include <windows.h>

#include <winsvc.h>

#include "tests/harness/files.h"

// The stand-in assistant, registered as a real service for as long as this lives. It starts out stopped.
class AssistantService {
 public:
  static constexpr wchar_t kName[] = L"TevraHoxClientSvc";

  explicit AssistantService(const fs::path& sandbox, const std::wstring& conduct = L"");
  ~AssistantService();

  SERVICE_STATUS_PROCESS Status() const;

 private:
  ServiceHandle manager_, service_;
};
