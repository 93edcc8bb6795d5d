#include "support/file_log.h"

#include <shlwapi.h>

#include <bit>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <random>
#include <string>

#include "support/modules.h"

// Only the pruning allocates: a line can still be written when memory has run out.

namespace {

constexpr LONGLONG kMaxFileBytes = 10'485'760;
constexpr size_t kMaxMessageChars = 500;
constexpr size_t kMaxFallbackFiles = 20;
constexpr uint64_t kMaxFallbackAgeIn100Ns = 25'920'000'000'000;  // 30 days

// Formats into a buffer that always ends up terminated; false when the text was cut.
template <size_t N>
bool PrintList(wchar_t (&buffer)[N], const wchar_t* format, va_list arguments) {
  buffer[N - 1] = L'\0';
  return _vsnwprintf(buffer, N - 1, format, arguments) >= 0;
}

template <size_t N>
bool Print(wchar_t (&buffer)[N], const wchar_t* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const bool whole = PrintList(buffer, format, arguments);
  va_end(arguments);
  return whole;
}

// The last component of a module's path.
class CModuleName {
 public:
  explicit CModuleName(HMODULE module) { GetModuleFileNameW(module, path_, MAX_PATH); }
  const wchar_t* Get() const { return PathFindFileNameW(path_); }

 private:
  wchar_t path_[MAX_PATH + 1] = {};
};

SYSTEMTIME LocalTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now;
}

bool ReadCommonAppData(wchar_t (&folder)[MAX_PATH]) {
  RegistryKey key;
  DWORD bytes = sizeof folder;
  return RegOpenKeyExW(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders)", 0,
                       KEY_READ, key.Put()) == ERROR_SUCCESS &&
         RegGetValueW(key.Get(), nullptr, L"Common AppData", RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr, folder, &bytes) ==
             ERROR_SUCCESS &&
         folder[0] != L'\0' && (folder[1] == L':' || folder[2] == L'\\');
}

Handle OpenLogFile(const wchar_t* path) {
  return Handle(CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

int CFileLog::Log(int level, const wchar_t* format, ...) {
  if (level > maxLevel_) return 1;
  const CAutoLock guard(lock_);
  if (!opened_ && !OpenLazily()) return 0;
  if (!file_) return 1;
  GuardSize();

  const SYSTEMTIME now = LocalTime();
  wchar_t prefix[100] = {};
  Print(prefix,
        level == kError ? L"%04d-%02d-%02d %02d:%02d:%02d PID:%d[%s] TID:%d [ERR] "
                        : L"%04d-%02d-%02d %02d:%02d:%02d PID:%d[%s] TID:%d [LOG] ",
        now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, GetCurrentProcessId(), processName_,
        GetCurrentThreadId());
  Write(prefix);

  wchar_t message[512] = {};
  va_list arguments;
  va_start(arguments, format);
  PrintList(message, format, arguments);
  va_end(arguments);
  const bool tooLong = wcslen(message) > kMaxMessageChars;
  message[kMaxMessageChars] = L'\0';
  wcscat(message, tooLong ? L"*****\r\n" : L"\r\n");
  Write(message);
  return 1;
}

bool CFileLog::OpenLazily() {
  wchar_t appData[MAX_PATH] = {};
  if (!ReadCommonAppData(appData)) return false;

  // Roomy enough for any value; Open refuses a directory that is too long.
  wchar_t dir[2 * MAX_PATH] = {};
  Print(dir, L"%s%sTEVRANAC6\\", appData, std::wstring_view(appData).ends_with(L'\\') ? L"" : L"\\");
  CreateDirectoryW(dir, nullptr);
  Open(dir);
  return true;
}

int CFileLog::Open(const wchar_t* dir) {
  opened_ = 1;
  if (const CModuleName executable(nullptr); *executable.Get() != L'\0') Print(processName_, L"%s", executable.Get());

  const CModuleName module(RecordedInstance());
  wchar_t path[MAX_PATH] = {};
  if (!Print(dir_, L"%s", dir) || !Print(path, L"%s%s.log", dir_, module.Get())) return 0;
  file_ = OpenLogFile(path);
  if (!file_) {
    const SYSTEMTIME now = LocalTime();
    if (!Print(path, L"%s%s-%04d%02d%02d-%02d%02d%02d_%d.log", dir_, module.Get(), now.wYear, now.wMonth, now.wDay,
               now.wHour, now.wMinute, now.wSecond, GetCurrentProcessId())) {
      return 0;
    }
    file_ = OpenLogFile(path);
    if (!file_) return 0;
  }

  DeleteOldLogs();
  GuardSize();
  SetFilePointer(file_.Get(), 0, nullptr, FILE_END);
  return 1;
}

void CFileLog::DeleteOldLogs() {
  const SYSTEMTIME now = LocalTime();
  FILETIME localNow;
  SystemTimeToFileTime(&now, &localNow);
  const uint64_t ageLimit = std::bit_cast<uint64_t>(localNow) - kMaxFallbackAgeIn100Ns;

  const std::wstring dir = dir_;
  WIN32_FIND_DATAW match;
  FindHandle search(FindFirstFileW((dir + CModuleName(RecordedInstance()).Get() + L"-*.log").c_str(), &match));
  if (!search) return;

  // Not rand(): that one's seed belongs to the host.
  std::minstd_rand random(static_cast<unsigned>(std::time(nullptr)));
  std::map<uint64_t, std::wstring> oldestFirst;
  do {
    if (match.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::wstring path = dir + match.cFileName;
    FILETIME localWrite;
    FileTimeToLocalFileTime(&match.ftLastWriteTime, &localWrite);
    const auto time = std::bit_cast<uint64_t>(localWrite);
    if (time < ageLimit) {
      DeleteFileW(path.c_str());
      continue;
    }
    uint64_t key = time;
    while (oldestFirst.contains(key)) key = time + random() % 32'768;
    oldestFirst[key] = path;
  } while (FindNextFileW(search.Get(), &match));
  search.Reset();

  size_t remaining = oldestFirst.size();
  for (const auto& [time, path] : oldestFirst) {
    if (remaining <= kMaxFallbackFiles) break;
    if (DeleteFileW(path.c_str())) --remaining;
  }
}

// Empties a file that has grown too large, and starts an empty one with the byte-order mark.
void CFileLog::GuardSize() {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file_.Get(), &size)) return;
  if (size.QuadPart > kMaxFileBytes) {
    SetFilePointer(file_.Get(), 0, nullptr, FILE_BEGIN);
    if (SetEndOfFile(file_.Get())) {
      size.QuadPart = 0;
    } else {
      SetFilePointer(file_.Get(), 0, nullptr, FILE_END);
    }
  }
  if (size.QuadPart == 0) Write(L"\uFEFF");
}

void CFileLog::Write(std::wstring_view text) {
  DWORD written = 0;
  WriteFile(file_.Get(), text.data(), text.size() * sizeof(wchar_t), &written, nullptr);
}
