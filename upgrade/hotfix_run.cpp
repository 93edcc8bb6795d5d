#include <shlwapi.h>

#include "support/cabinet.h"
#include "support/digest.h"
#include "support/globals.h"
#include "support/product_folder.h"
#include "support/remove_tree.h"
#include "support/signed_file.h"
#include "support/text.h"
#include "upgrade/hotfix_history.h"
#include "upgrade/hotfix_updater.h"
#include "upgrade/job_mutex.h"

int RunHotfixCheck() {
  const CJobMutex mutex(LR"(Global\STRELL_CLIENT_UPDATE_HOTFIX_MUTEX)");
  if (!mutex.Created()) {
    g_log.Log(kError, L"CreateMutex STRELL_CLIENT_UPDATE_HOTFIX_MUTEX failed ErrorCode:[%d],will not do hotfix update",
              mutex.CreateError());
    return 0;
  }
  if (!mutex.Obtained()) {
    g_log.Log(kInfo, L"有进程正在升级hotfix，等待超时");
    return 0;
  }

  CHotfixUpdater().DoHotfix();
  g_log.Log(kInfo, L"Do hotfix end");
  return 1;
}

BOOL CHotfixUpdater::DoHotfix() {
  const std::wstring temp = GetProductFilePath(LR"(HoxClient\Temp\)");
  if (temp.empty()) return FALSE;
  if (!PathFileExistsW(temp.c_str())) CreateDirectoryW(temp.c_str(), nullptr);

  const std::wstring cab = temp + L"hotfix.cab";
  const std::wstring ini = temp + L"hotfix.ini";
  const std::wstring dec = ini + L".dec";
  // The cabinet is not signed, so an earlier one can have put anything at these names.
  for (const std::wstring& leftover : {cab, ini, dec}) RemoveTree(leftover);

  if (!DownloadHotfixPackage(cab.c_str())) return FALSE;
  if (!ExtractCab(cab.c_str(), temp.c_str())) {
    g_log.Log(kInfo, L"ExtractCab:%s 失败", cab.c_str());
    DeleteFileW(cab.c_str());
    return FALSE;
  }
  DeleteFileW(cab.c_str());
  if (!PathFileExistsW(ini.c_str())) {
    g_log.Log(kInfo, L"未找到[%s],可能是cab文件[%s]中的文件名不对", ini.c_str(), cab.c_str());
    return FALSE;
  }

  std::wstring digest;
  const bool digested = GetFileMd5Hex(ini.c_str(), digest, kMd5Bytes);
  if (digested && IsRecordedAsApplied(digest)) {
    g_log.Log(kInfo, L"该hotfix,md5[%s]已经修复了,无需再次修复", digest.c_str());
    DeleteFileW(ini.c_str());
    return TRUE;
  }
  if (!digested || !DecodeSignedFileTo(nullptr, 0, ini.c_str(), dec.c_str()) || !PathFileExistsW(dec.c_str())) {
    g_log.Log(kInfo, L"解密[%s]失败,不执行hotfix逻辑", ini.c_str());
    return FALSE;
  }
  if (!ParseHotfixIni(dec)) {
    g_log.Log(kInfo, L"解析文件[%s]失败,不执行hotfix逻辑", dec.c_str());
    return FALSE;
  }
  DeleteFileW(ini.c_str());
  DeleteFileW(dec.c_str());

  if (ApplyModules()) RecordAsApplied(digest);
  return TRUE;
}

bool CHotfixUpdater::ApplyModules() const {
  bool anyApplied = false;
  for (const HotfixModuleInfo& module : config_.modules) {
    BOOL applied = FALSE;
    if (EqualsNoCase(module.type, L"update")) {
      g_log.Log(kInfo, L"hotfix type is update,will update module[%s]", module.name.c_str());
      if (!UpdateModule(module, &applied)) return false;
    } else if (EqualsNoCase(module.type, L"install")) {
      g_log.Log(kInfo, L"hotfix type is install,will install module[%s]", module.name.c_str());
      if (!InstallModule(module, &applied)) return false;
    } else {
      g_log.Log(kInfo, L"unkonwn hotfix type [%s]", module.type.c_str());
    }
    if (applied) anyApplied = true;
  }
  if (config_.restart && anyApplied) RestartAssistant();
  return true;
}
