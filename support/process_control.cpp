#include "support/process_control.h"

#include <psapi.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "support/globals.h"
#include "support/unique.h"

namespace {

constexpr int kPathChars = 1024;
constexpr int kLeastPathChars = 100;
constexpr size_t kFirstListSize = 512;
constexpr int kChecks = 10;
constexpr DWORD kPauseAfterKillMs = 500;
constexpr DWORD kPauseAfterCheckMs = 1500;

bool ListProcesses(std::vector<DWORD>& ids) {
  for (size_t room = kFirstListSize;; room *= 2) {
    ids.assign(room, 0);
    DWORD bytes = 0;
    if (!EnumProcesses(ids.data(), room * sizeof(DWORD), &bytes)) return false;
    ids.resize(bytes / sizeof(DWORD));
    // A full list is the only sign that there may be more.
    if (ids.size() < room) return true;
  }
}

// The process's image path in upper case if that holds the name, else empty.
std::wstring MatchingPath(DWORD processId, const wchar_t* name) {
  wchar_t path[kPathChars] = {};
  if (!GetProcessImagePath(processId, path, kPathChars)) return {};
  for (wchar_t& letter : path) {
    if (letter >= L'a' && letter <= L'z') letter -= L'a' - L'A';
  }
  return std::wcsstr(path, name) ? path : L"";
}

}  // namespace

int TerminateProcessesByName(const wchar_t* name) {
  if (!name || !*name) return 0;
  EnableDebugPrivilege();
  std::vector<DWORD> ids;
  if (!ListProcesses(ids)) return 0;

  const DWORD ownId = GetCurrentProcessId();
  for (const DWORD id : ids) {
    if (id == ownId) {
      g_log.Log(kInfo, L"跳过本进程, PID: %d", ownId);
      continue;
    }
    const std::wstring path = MatchingPath(id, name);
    if (path.empty()) continue;
    if (TerminateProcessById(id)) {
      g_log.Log(kInfo, L"TerminateProcess %s[PID: %d] 成功", path.c_str(), id);
      Sleep(kPauseAfterKillMs);
    } else {
      g_log.Log(kError, L"TerminateProcess %s 失败, GLE: %d", name, GetLastError());
    }
  }

  const auto stillRuns = [&](DWORD id) { return id != ownId && !MatchingPath(id, name).empty(); };
  for (int check = 0; check < kChecks; ++check) {
    if (std::none_of(ids.begin(), ids.end(), stillRuns)) return 1;
    Sleep(kPauseAfterCheckMs);
  }
  return 0;
}

int TerminateVessaProcess(const wchar_t* name, int attempts) {
  if (!name || !*name) return 0;
  for (int attempt = 1, left = attempts;; ++attempt, --left) {
    if (TerminateProcessesByName(name)) return 1;
    g_log.Log(kError, L"TerminateVessaProcess %s 失败, [%d/%d]", name, attempt, left);
    if (left <= 1) return 0;
  }
}

BOOL EnableDebugPrivilege() {
  Handle token;
  TOKEN_PRIVILEGES privileges = {};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  return OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Put()) &&
         LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &privileges.Privileges[0].Luid) &&
         AdjustTokenPrivileges(token.Get(), FALSE, &privileges, 0, nullptr, nullptr);
}

DWORD GetProcessImagePath(DWORD processId, wchar_t* path, int capacity) {
  if (!path || capacity < kLeastPathChars) return 0;
  const Handle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId));
  if (!process) return 0;

  wchar_t reported[kPathChars + 1] = {};
  const DWORD length = GetModuleFileNameExW(process.Get(), nullptr, reported, kPathChars);
  if (length == 0) return 0;
  wchar_t longForm[kPathChars] = {};
  lstrcpynW(path, ExpandShortPath(reported, longForm, kPathChars) ? longForm : reported, capacity);
  return length;
}

BOOL ExpandShortPath(const wchar_t* path, wchar_t* longPath, DWORD capacity) {
  if (!std::wcschr(path, L'~')) return FALSE;
  const DWORD length = GetLongPathNameW(path, longPath, capacity);
  return length > 0 && length < capacity;
}

BOOL TerminateProcessById(DWORD processId) {
  const Handle process(OpenProcess(PROCESS_TERMINATE, FALSE, processId));
  return process && TerminateProcess(process.Get(), 0);
}
