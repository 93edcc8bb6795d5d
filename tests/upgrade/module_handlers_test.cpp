// The paths on which no child of the host runs; tests/system has the others.

#include "support/modules.h"
#include "tests/harness/import_hook.h"
#include "tests/harness/process.h"
#include "tests/harness/product.h"
#include "upgrade/hotfix_updater.h"

DECLARE_HOOK(CreateProcessW, 40);
DECLARE_HOOK(WaitForSingleObject, 8);

namespace {

const struct Handler {
  BOOL (*apply)(const HotfixModuleInfo&, BOOL*);
  std::wstring verb;
} kHandlers[] = {{CHotfixUpdater::InstallModule, L"安装"}, {CHotfixUpdater::UpdateModule, L"升级"}};

class ModuleHandlers : public ProductTest {
 protected:
  ModuleHandlers() { WriteBytes(product.modularize / "module_config.ini", ""); }

  // The result, the applied flag and the last line logged.
  std::tuple<BOOL, BOOL, std::wstring> Apply(const Handler& handler) {
    BOOL applied = -1;
    const BOOL result = handler.apply(module, &applied);
    return {result, applied, TakeLog().back()};
  }

  HotfixModuleInfo module = {L"", L"m", L"", L"2.0", L"", L""};
  // This program is no host, so it must not be started again.
  CreateProcessWHook noChild{[](auto...) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }};
};

TEST_F(ModuleHandlers, AskTheServerAboutTheGroup) {
  module.checkupgradetype = L"beta";
  for (const Handler& handler : kHandlers) {
    product.server.AnswerGroupQueries({500});
    EXPECT_THAT(Apply(handler), FieldsAre(0, 1, L"[LOG] 终端检查优先升级分组失败，" + handler.verb + L"模块[m]失败"));
    product.server.AnswerGroupQueries({200, R"({"beta":false})"});
    EXPECT_THAT(Apply(handler), FieldsAre(1, 0, L"[LOG] 终端不在优先升级分组，无需" + handler.verb + L"模块[m]"));
  }
}

TEST_F(ModuleHandlers, RefuseANameThatIsAPath) {
  const fs::path victim = product.folder / "HoxClient" / "victim_update.dat";
  WriteBytes(victim, "");
  for (const Handler& handler : kHandlers) {
    for (const wchar_t* name : {LR"(..\victim)", L"../victim", L"m:stream"}) {
      module.name = name;
      EXPECT_THAT(Apply(handler), FieldsAre(0, 1, L"[LOG] 模块[" + module.name + L"]" + handler.verb + L"失败"));
    }
  }
  EXPECT_TRUE(fs::exists(victim));
}

TEST_F(ModuleHandlers, StartNoChildWhileAnOldResultCannotBeDeleted) {
  WriteBytes(product.modularize / "m_update.dat", R"({"update_result":"1"})");
  const Handle held = HoldFile(product.modularize / "m_update.dat");
  for (const Handler& handler : kHandlers) {
    EXPECT_THAT(Apply(handler), FieldsAre(0, 1, L"[LOG] 模块[m]" + handler.verb + L"失败"));
  }
}

TEST_F(ModuleHandlers, AnUpdateGoesAheadWithoutSettingsAndReportsAChildThatDoesNotStart) {
  fs::remove(product.smartDat);
  fs::remove(product.modularize / "module_config.ini");
  BOOL applied = FALSE;
  EXPECT_FALSE(CHotfixUpdater::UpdateModule(module, &applied));
  EXPECT_THAT(
      TakeLog(),
      ElementsAre(
          L"[LOG] 未找到配置文件module_config.ini,路径：[" + (product.modularize / "module_config.ini").native() + L"]",
          HasSubstr(L"smart.dat"),
          L"[LOG] RunExe failed  cmdline[\"" + HostExecutablePath() +
              L"\" /hoxmu /inner /new /hotfix /updateid=m /url= /ver=2.0 /update_server=],errorcode:[5]"));
}

using ChildRun = SandboxTest;

TEST_F(ChildRun, LeavesAChildRunningAfterFifteenMinutes) {
  fs::copy(Built(LR"(standins\TevraHoxClient.exe)"), sandbox / "idle.exe");
  Handle child;
  {
    const WaitForSingleObjectHook hook([&](HANDLE process, DWORD ms) {
      EXPECT_EQ(ms, 900'000u);
      child.Reset(OpenProcess(PROCESS_ALL_ACCESS, FALSE, GetProcessId(process)));
      return WAIT_TIMEOUT;
    });
    EXPECT_TRUE(CHotfixUpdater::RunExe((sandbox / "idle.exe").c_str()));
  }
  EXPECT_TRUE(Eventually([&] { return !Journal(L"assistant: ").empty(); }));
  EXPECT_TRUE(TerminateProcess(child.Get(), 0));
}

}  // namespace
