#include "tests/harness/process.h"

#include <gtest/gtest.h>

namespace {

constexpr DWORD kPatienceMs = 30'000;
constexpr DWORD kPollMs = 20;

}  // namespace

Process::Process(const fs::path& program, const std::wstring& arguments) {
  std::wstring commandLine = L'"' + program.native() + L"\" " + arguments;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION started = {};
  EXPECT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                             &startup, &started))
      << program;
  process_.Reset(started.hProcess);
  CloseHandle(started.hThread);
}

int Process::Wait() const {
  EXPECT_TRUE(EndsWithin(kPatienceMs));
  DWORD exitCode = STILL_ACTIVE;
  GetExitCodeProcess(process_.Get(), &exitCode);
  return static_cast<int>(exitCode);
}

void Process::Kill() {
  if (process_ && TerminateProcess(process_.Get(), ERROR_PROCESS_ABORTED)) EndsWithin(kPatienceMs);
}

bool Eventually(const std::function<bool()>& condition) {
  for (DWORD waited = 0; waited < kPatienceMs; waited += kPollMs) {
    if (condition()) return true;
    SleepEx(kPollMs, FALSE);  // Not Sleep, which a test may have faked.
  }
  return false;
}

int OpenFileCount() {
  int count = 0;
  for (UINT_PTR handle = 4; handle < 1024; handle += 4)
    count += GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_UNKNOWN;
  return count;
}
