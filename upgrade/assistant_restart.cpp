#include "support/globals.h"
#include "support/process_control.h"
#include "support/service_control.h"
#include "upgrade/hotfix_updater.h"

namespace {

constexpr wchar_t kAssistantImage[] = L"TEVRAHOXCLIENT.EXE";
constexpr wchar_t kAssistantService[] = L"TevraHoxClientSvc";
constexpr int kKillAttempts = 3;
constexpr DWORD kRetryPauseMs = 60'000;
constexpr DWORD kRetryLimitMs = 3'600'000;

}  // namespace

void CHotfixUpdater::RestartAssistant() {
  g_log.Log(kInfo, L"开始尝试重启小助手进程");
  if (!TerminateVessaProcess(kAssistantImage, kKillAttempts)) g_log.Log(kInfo, L"杀小助手失败");
  if (!StopServiceByName(kAssistantService)) g_log.Log(kInfo, L"Stop 服务小助手失败");

  const DWORD start = GetTickCount();
  int failures = 0;
  do {
    if (StartServiceByName(kAssistantService)) {
      g_log.Log(kInfo, L"重启小助手服务成功");
      return;
    }
    g_log.Log(kInfo, L"启动小助手服务失败, count: %d", ++failures);
    Sleep(kRetryPauseMs);
  } while (GetTickCount() - start <= kRetryLimitMs);  // Unsigned, so a wrap of the tick count does no harm.
}
