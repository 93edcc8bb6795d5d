#include <windows.h>

#include <psapi.h>

#include <optional>

#include "tests/harness/assistant_service.h"
#include "tests/harness/fake_clock.h"
#include "tests/harness/sandbox.h"
#include "upgrade/hotfix_updater.h"

DECLARE_HOOK(K32EnumProcesses, 12);

namespace {

using AssistantRestart = InProcessTest;

std::wstring FailedStart(int count) {
  return L"[LOG] 启动小助手服务失败, count: " + std::to_wstring(count);
}

TEST_F(AssistantRestart, TriesOnceAMinuteForAnHourAlsoAcrossATickWrap) {
  Lines expected = {L"[LOG] 开始尝试重启小助手进程",
                    L"[LOG] 跳过本进程, PID: " + std::to_wstring(GetCurrentProcessId()), L"[LOG] Stop 服务小助手失败"};
  for (int count = 1; count <= 61; ++count) expected.push_back(FailedStart(count));

  for (const DWORD startTicks : {0u, 0xFFFF'FFFFu - 1'000'000}) {
    FakeClock clock;
    clock.ticks = startTicks;
    CHotfixUpdater::RestartAssistant();
    EXPECT_EQ(clock.pauses, std::vector<DWORD>(61, 60'000));
    EXPECT_EQ(TakeLog(), expected);
  }
}

TEST_F(AssistantRestart, GoesOnAfterAFailedKillAndEndsWithTheFirstStart) {
  const K32EnumProcessesHook noList([](DWORD*, DWORD, DWORD*) { return FALSE; });
  std::optional<AssistantService> service;
  int minutes = 0;
  const SleepHook sleep([&](DWORD ms) {
    if (ms < 60'000) return SleepHook::Real(ms);
    if (++minutes == 2) service.emplace(sandbox);
  });

  CHotfixUpdater::RestartAssistant();
  EXPECT_THAT(TakeLog(),
              ElementsAre(_, _, _, L"[ERR] TerminateVessaProcess TEVRAHOXCLIENT.EXE 失败, [3/1]", L"[LOG] 杀小助手失败",
                          L"[LOG] Stop 服务小助手失败", FailedStart(1), FailedStart(2), L"[LOG] 重启小助手服务成功"));
}

}  // namespace
