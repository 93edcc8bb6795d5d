#include "standins/script.h"

#include <iterator>

#include "support/encoding.h"
#include "support/unique.h"

std::wstring Setting(const std::wstring& name) {
  wchar_t value[1024] = {};
  GetEnvironmentVariableW((L"STANDIN_" + name).c_str(), value, std::size(value));
  return value;
}

void Journal(const std::wstring& line) {
  const Handle file(CreateFileW(Setting(L"JOURNAL").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;
  const std::string bytes = ToNarrow(line + L'\n', CP_UTF8);
  DWORD written = 0;
  WriteFile(file.Get(), bytes.data(), bytes.size(), &written, nullptr);
}
