#include "upgrade/hotfix_history.h"

#include <shlwapi.h>

#include "support/globals.h"
#include "support/ini.h"
#include "support/product_folder.h"

namespace {

constexpr wchar_t kHistoryFolder[] = LR"(HoxClient\data\)";
constexpr wchar_t kHistoryFile[] = LR"(HoxClient\data\hotfix.his)";
constexpr wchar_t kSection[] = L"Execution";
constexpr wchar_t kApplied[] = L"1";

}  // namespace

bool IsRecordedAsApplied(const std::wstring& digest) {
  const std::wstring path = GetProductFilePath(kHistoryFile);
  return PathFileExistsW(path.c_str()) && ReadIniText(path, kSection, digest.c_str()) == kApplied;
}

void RecordAsApplied(const std::wstring& digest) {
  CreateDirectoryW(GetProductFilePath(kHistoryFolder).c_str(), nullptr);
  const std::wstring path = GetProductFilePath(kHistoryFile);
  if (!WritePrivateProfileStringW(kSection, digest.c_str(), kApplied, path.c_str())) {
    g_log.Log(kError, L"write hotfix history [%s] failed,errorcode:[%d]", path.c_str(), GetLastError());
  }
}
