#include "support/ini.h"

#include <windows.h>

std::wstring ReadIniText(const std::wstring& path, const wchar_t* section, const wchar_t* key) {
  std::wstring value;
  for (DWORD size = MAX_PATH;; size *= 2) {
    value.resize(size);
    value.resize(GetPrivateProfileStringW(section, key, L"", value.data(), size, path.c_str()));
    // A full buffer is the only sign that the value was cut; a quote that was stripped may have had its place in it.
    if (value.size() < size - 2) return value;
  }
}
