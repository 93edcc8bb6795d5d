#include <shlwapi.h>

#include "support/globals.h"
#include "support/http_client.h"
#include "support/ini.h"
#include "support/product_folder.h"
#include "support/text.h"
#include "upgrade/hotfix_updater.h"

namespace {

constexpr size_t kMaxAddressChars = 254;
constexpr int kDownloadAttempts = 4;
constexpr int kHttpNotFound = 404;

}  // namespace

std::wstring CHotfixUpdater::GetServerAddress() {
  const std::wstring path = GetProductFilePath(kSmartDatFile);
  if (!PathFileExistsW(path.c_str())) {
    g_log.Log(kInfo, L"未找到配置文件smart.dat,路径：[%s]", path.c_str());
    return {};
  }
  return ReadIniText(path, L"info", L"sev").substr(0, kMaxAddressChars);
}

BOOL CHotfixUpdater::DownloadHotfixPackage(const wchar_t* localPath) {
  if (!localPath || !*localPath) return FALSE;
  const std::wstring url = L"http://" + GetServerAddress() + L"/download/hotfix/hotfix.cab";
  g_log.Log(kInfo, L"开始下载文件%s", url.c_str());

  for (int attempt = 0; attempt < kDownloadAttempts; ++attempt) {
    int code = 0;
    if (GetHttpHelper()->Download(url.c_str(), localPath, &code)) return TRUE;
    g_log.Log(kError, L"下载url[%s]失败, httpcode: %d, try-cnt: %d", url.c_str(), code, attempt);
    if (code == kHttpNotFound) {
      g_log.Log(kError, L"%s文件404，直接break", url.c_str());
      break;
    }
  }
  return FALSE;
}

BOOL CHotfixUpdater::ParseHotfixIni(const std::wstring& path) {
  if (!PathFileExistsW(path.c_str())) {
    g_log.Log(kError, L"文件[%s]不存在,不执行hotfix", path.c_str());
    return FALSE;
  }
  config_.modules.clear();
  config_.modulesText = ReadIniText(path, L"hotfix", L"modules");
  config_.restart = ReadIniText(path, L"hotfix", L"restart") == L"1";

  std::vector<std::wstring> pieces;
  SplitString(config_.modulesText, pieces, L";");
  for (const std::wstring& piece : pieces) {
    const std::wstring name(Trim(piece));
    const auto read = [&](const wchar_t* key) { return ReadIniText(path, name.c_str(), key); };
    config_.modules.push_back({.type = read(L"type"),
                               .name = name,
                               .url = read(L"url"),
                               .ver = read(L"ver"),
                               .checkupgradetype = read(L"checkupgradetype"),
                               .updateaddr = read(L"updateaddr")});
  }
  return TRUE;
}
