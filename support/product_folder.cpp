#include "support/product_folder.h"

#include <shlwapi.h>

#include "support/globals.h"
#include "support/security_objects.h"

std::wstring GetNACProductPath() {
  const CAutoLock guard(g_pathLookupLock);
  static std::wstring accepted;
  if (!accepted.empty()) return accepted;

  wchar_t folder[1024] = {};
  DWORD bytes = sizeof folder - sizeof(wchar_t);
  if (SHGetValueW(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\TevraNACClient.exe)",
                  L"Path", nullptr, folder, &bytes) != ERROR_SUCCESS) {
    folder[0] = L'\0';
  }
  if (!PathIsDirectoryW(folder)) {
    OutputDebugStringW((L"GetNACProductPath Path:" + std::wstring(folder)).c_str());
    return {};
  }
  if (IsTrustedFile(CombinePath(folder, L"drovixex.dll").c_str())) accepted = folder;
  return accepted;
}

std::wstring GetProductFilePath(const wchar_t* relative) {
  const std::wstring folder = GetNACProductPath();
  return folder.empty() ? folder : CombinePath(folder.c_str(), relative);
}

std::wstring CombinePath(const wchar_t* folder, const wchar_t* file) {
  wchar_t path[2048] = {};
  PathCombineW(path, folder, file);
  return path;
}
