#include <shlwapi.h>

#include "support/globals.h"
#include "support/ini.h"
#include "support/json.h"
#include "support/modules.h"
#include "support/product_folder.h"
#include "support/security_objects.h"
#include "support/text.h"
#include "support/unique.h"
#include "upgrade/command_line.h"
#include "upgrade/hotfix_updater.h"

namespace {

constexpr DWORD kChildWaitMs = 900'000;
constexpr size_t kMaxVersionChars = 254;

std::wstring Switch(const wchar_t* name, const std::wstring& value) {
  return L' ' + QuoteArgument(name + value);
}

std::wstring InstallSwitches(const HotfixModuleInfo& module) {
  return L" /hoxmu /inner /new /fat /hotfix" + Switch(L"/updateid=", module.name) +
         (module.url.empty() ? std::wstring() : Switch(L"/url=", module.url));
}

std::wstring UpdateSwitches(const HotfixModuleInfo& module) {
  const std::wstring server = module.updateaddr.empty() ? CHotfixUpdater::GetServerAddress() : module.updateaddr;
  return L" /hoxmu /inner /new /hotfix" + Switch(L"/updateid=", module.name) + Switch(L"/url=", module.url) +
         Switch(L"/ver=", module.ver) + Switch(L"/update_server=", server);
}

// All that tells an install from an update once the module is due: the child's switches and the log texts.
struct Operation {
  std::wstring (*switches)(const HotfixModuleInfo& module);
  const wchar_t* groupQueryFailed;
  const wchar_t* outsideGroup;
  const wchar_t* hostRejected;
  const wchar_t* succeeded;
  const wchar_t* failed;
};

constexpr Operation kInstall = {
    .switches = InstallSwitches,
    .groupQueryFailed = L"终端检查优先升级分组失败，安装模块[%s]失败",
    .outsideGroup = L"终端不在优先升级分组，无需安装模块[%s]",
    .hostRejected = L"文件[%s]无签名，模块[%s]安装失败",
    .succeeded = L"模块[%s]安装成功",
    .failed = L"模块[%s]安装失败",
};

constexpr Operation kUpdate = {
    .switches = UpdateSwitches,
    .groupQueryFailed = L"终端检查优先升级分组失败，升级模块[%s]失败",
    .outsideGroup = L"终端不在优先升级分组，无需升级模块[%s]",
    .hostRejected = L"文件[%s]无签名，模块[%s]升级失败",
    .succeeded = L"模块[%s]升级成功",
    .failed = L"模块[%s]升级失败",
};

// The name becomes part of the path of a file that is read and deleted.
bool AcceptName(const Operation& operation, const std::wstring& name) {
  if (name.find_first_of(LR"(\/:)") == std::wstring::npos) return true;
  g_log.Log(kInfo, operation.failed, name.c_str());
  return false;
}

// Reads, logs and deletes what the child has left.
bool TakeResult(const Operation& operation, const std::wstring& name, const std::wstring& resultFile) {
  bool succeeded = false;
  if (Json::Value root; LoadJsonFile(resultFile.c_str(), &root)) {
    succeeded = GetJsonString(L"update_result", root, {}) == L"1";
    g_log.Log(kInfo, succeeded ? operation.succeeded : operation.failed, name.c_str());
  } else {
    g_log.Log(kInfo, L"加载文件[%s]失败", resultFile.c_str());
  }
  DeleteFileW(resultFile.c_str());
  return succeeded;
}

bool RunChild(const Operation& operation, const std::wstring& name, const std::wstring& commandLine) {
  const std::wstring resultFile = GetProductFilePath(LR"(HoxClient\Modularize\)") + name + L"_update.dat";
  // What an earlier child has left must not pass for this one's result.
  if (PathFileExistsW(resultFile.c_str()) && !DeleteFileW(resultFile.c_str())) {
    g_log.Log(kInfo, operation.failed, name.c_str());
    return false;
  }
  if (!CHotfixUpdater::RunExe(commandLine.c_str())) return false;
  if (!PathFileExistsW(resultFile.c_str())) {
    g_log.Log(kInfo, L"调用[%s]结束，但未生成结果文件[%s]", commandLine.c_str(), resultFile.c_str());
    return false;
  }
  return TakeResult(operation, name, resultFile);
}

BOOL ApplyModule(const Operation& operation, const HotfixModuleInfo& module, BOOL* applied) {
  if (!module.checkupgradetype.empty()) {
    if (!CHotfixUpdater::CheckPriorityUpgradeGroup(module.checkupgradetype, applied)) {
      g_log.Log(kInfo, operation.groupQueryFailed, module.name.c_str());
      return FALSE;
    }
    if (!*applied) {
      g_log.Log(kInfo, operation.outsideGroup, module.name.c_str());
      return TRUE;
    }
  }

  // Not IsTrustedFile: the trust policy does not waive this check.
  const std::wstring host = HostExecutablePath();
  if (!SecurityVerifyFile(host.c_str())) {
    g_log.Log(kInfo, operation.hostRejected, host.c_str(), module.name.c_str());
    return FALSE;
  }
  return RunChild(operation, module.name, L'"' + host + L'"' + operation.switches(module));
}

}  // namespace

BOOL CHotfixUpdater::InstallModule(const HotfixModuleInfo& module, BOOL* applied) {
  *applied = TRUE;
  return AcceptName(kInstall, module.name) && ApplyModule(kInstall, module, applied);
}

BOOL CHotfixUpdater::UpdateModule(const HotfixModuleInfo& module, BOOL* applied) {
  *applied = TRUE;
  if (!AcceptName(kUpdate, module.name)) return FALSE;

  const std::wstring installed = GetLocalModuleVersion(module.name);
  if (CompareVersion(installed, module.ver, L".", L".") >= 0) {
    *applied = FALSE;
    g_log.Log(kInfo, L"终端模块[%s]版本号[%s]大于等于[%s]，无需升级", module.name.c_str(), installed.c_str(),
              module.ver.c_str());
    return TRUE;
  }
  return ApplyModule(kUpdate, module, applied);
}

std::wstring CHotfixUpdater::GetLocalModuleVersion(const std::wstring& name) {
  const std::wstring path = GetProductFilePath(LR"(HoxClient\Modularize\module_config.ini)");
  if (!PathFileExistsW(path.c_str())) {
    g_log.Log(kInfo, L"未找到配置文件module_config.ini,路径：[%s]", path.c_str());
    return {};
  }
  return ReadIniText(path, name.c_str(), L"ver").substr(0, kMaxVersionChars);
}

BOOL CHotfixUpdater::RunExe(const wchar_t* commandLine) {
  if (!commandLine) return FALSE;
  std::wstring writable = commandLine;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child = {};
  if (!CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child)) {
    g_log.Log(kInfo, L"RunExe failed  cmdline[%s],errorcode:[%d]", commandLine, GetLastError());
    return FALSE;
  }
  const Handle thread(child.hThread);
  const Handle process(child.hProcess);
  WaitForSingleObject(process.Get(), kChildWaitMs);
  return TRUE;
}
