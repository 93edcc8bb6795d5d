#include "support/encoding.h"
#include "support/globals.h"
#include "support/http_client.h"
#include "support/json.h"
#include "support/product_folder.h"
#include "support/unique.h"
#include "upgrade/hotfix_updater.h"
#include "upgrade/terminal_id_location.h"

namespace {

constexpr size_t kMaxTerminalIdChars = 126;

// Empty unless the class list holds a text that fits.
std::wstring ReadTerminalId(const std::wstring& classList) {
  const std::wstring path = classList + kTerminalClassId + LR"(\Implemented Categories\)" + kTerminalCategoryId;
  RegistryKey key;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ | KEY_WRITE, key.Put()) != ERROR_SUCCESS) return {};

  wchar_t id[kMaxTerminalIdChars + 2] = {};
  DWORD bytes = sizeof id - sizeof(wchar_t);
  DWORD type = REG_NONE;
  const LSTATUS status = RegQueryValueExW(key.Get(), L"mdex", nullptr, &type, reinterpret_cast<BYTE*>(id), &bytes);
  return status == ERROR_SUCCESS && (type == REG_SZ || type == REG_EXPAND_SZ) ? id : L"";
}

}  // namespace

std::wstring CHotfixUpdater::GetTerminalMid() {
  const std::wstring id = ReadTerminalId(LR"(CLSID\)");
  return id.empty() ? ReadTerminalId(LR"(Wow6432Node\CLSID\)") : id;
}

BOOL CHotfixUpdater::CheckPriorityUpgradeGroup(const std::wstring& groupKey, BOOL* inGroup) {
  *inGroup = TRUE;
  const std::wstring terminalId = GetTerminalMid();
  const auto clientType = static_cast<int>(
      GetPrivateProfileIntW(L"info", L"client_type_num", 0, GetProductFilePath(kSmartDatFile).c_str()));
  const std::string body = R"({"type":3, "client_type":)" + std::to_string(clientType) + '}';
  const std::wstring url = L"http://" + GetServerAddress() + L"/api/check_upgrade.json?mid=" + terminalId;

  int code = 0;
  std::string reply;
  if (!GetHttpHelper()->Post(url.c_str(), body, reply, &code)) {
    g_log.Log(kInfo, L"请求url[%s]失败，param[%s],httpcode[%d]", url.c_str(), ToWide(body, CP_THREAD_ACP).c_str(),
              code);
    return FALSE;
  }
  Json::Value root;
  if (!ParseJsonString(reply, &root)) {
    g_log.Log(kInfo, L"请求url[%s],控制台返回结果[%s]格式不对", url.c_str(), ToWide(reply, CP_THREAD_ACP).c_str());
    return FALSE;
  }
  *inGroup = GetJsonBool(groupKey.c_str(), root, true);
  return TRUE;
}
