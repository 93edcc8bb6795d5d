#include <list>

#include "support/service_control.h"
#include "tests/harness/assistant_service.h"
#include "tests/harness/product.h"
#include "tests/system/host_test.h"

namespace {

using enum ManagementServer::Delivery;

constexpr char kOneInstall[] = "[hotfix]\nmodules=m\n[m]\ntype=install\n";

class HotfixCheck : public HostTest {
 protected:
  // Runs "/check" and gives what it logged between the start of the download and its end.
  Lines Check() {
    EXPECT_EQ(Run(L"/check"), 1);
    const Lines log = Log();
    if (log.size() < 3) return ADD_FAILURE() << PrintToString(log), log;
    EXPECT_THAT((Lines{log[0], log[1], log.back()}),
                ElementsAre(L"[LOG] check hotfix", L"[LOG] 开始下载文件" + product.packageUrl, L"[LOG] Do hotfix end"));
    return {log.begin() + 2, log.end() - 1};
  }

  // The modules that reached the engine, and the command lines of their processes.
  Lines Applied() const { return Journal(L"engine: newer "); }
  Lines ChildSwitches() const { return Journal(L"command line: " + quotedHost); }

  Product product{productFolder};
  const std::wstring quotedHost = L'"' + host.native() + L'"';
  const Handle resume{CreateEventW(nullptr, TRUE, FALSE, L"StandinResume")};
};

TEST_F(HotfixCheck, AppliesAPackageOnceAndSkipsItAfterwards) {
  WriteBytes(product.modularize / "module_config.ini", "[fresh]\nver=9\n[old]\nver=1.2.3\n[current]\nver=2.0\n");
  product.server.AnswerGroupQueries({200, R"({"early":true,"beta":false})"});
  product.Offer(R"([hotfix]
modules=fresh;old;current;held;odd
[fresh]
type=Install
url=http://checkpoint/fresh.cab
[old]
type=UPDATE
ver=1.2.10
checkupgradetype=early
[current]
type=update
ver=2.0
checkupgradetype=early
[held]
type=install
checkupgradetype=beta
[odd]
type=remove
)");

  EXPECT_THAT(Check(),
              ElementsAre(L"[LOG] hotfix type is install,will install module[fresh]", L"[LOG] 模块[fresh]安装成功",
                          L"[LOG] hotfix type is update,will update module[old]", L"[LOG] 模块[old]升级成功",
                          L"[LOG] hotfix type is update,will update module[current]",
                          L"[LOG] 终端模块[current]版本号[2.0]大于等于[2.0]，无需升级",
                          L"[LOG] hotfix type is install,will install module[held]",
                          L"[LOG] 终端不在优先升级分组，无需安装模块[held]", L"[LOG] unkonwn hotfix type [remove]"));
  EXPECT_THAT(ChildSwitches(),
              ElementsAre(L" /hoxmu /inner /new /fat /hotfix /updateid=fresh /url=http://checkpoint/fresh.cab",
                          L" /hoxmu /inner /new /hotfix /updateid=old /url= /ver=1.2.10 /update_server=" +
                              product.server.Address()));
  const std::string query = R"(POST /api/check_upgrade.json?mid= {"type":3, "client_type":12})";
  EXPECT_THAT(product.server.TakeRequests(), ElementsAre("GET /download/hotfix/hotfix.cab", query, query));
  EXPECT_EQ(fs::path(ReadBytes(product.history)).native(), L"[Execution]\r\n" + product.digest + L"=1\r\n");
  EXPECT_THAT(FilesIn(product.modularize), ElementsAre(L"module_config.ini"));
  EXPECT_THAT(Journal(L"host: component unloaded"), SizeIs(3));

  EXPECT_THAT(Check(), ElementsAre(L"[LOG] 该hotfix,md5[" + product.digest + L"]已经修复了,无需再次修复"));
  EXPECT_THAT(Applied(), IsEmpty());
  EXPECT_THAT(FilesIn(product.temp), IsEmpty());
}

TEST_F(HotfixCheck, AFailingModuleStopsTheLoopAndTheNextRunStartsOver) {
  product.Offer("[hotfix]\nmodules=a;b;c\n[a]\ntype=install\n[b]\ntype=update\nver=1\n[c]\ntype=install\n");
  Set(L"UPDATE_b", L"fail");
  EXPECT_THAT(Check(), Contains(L"[LOG] 模块[b]升级失败"));
  EXPECT_THAT(Applied(), ElementsAre(L"a", L"b"));
  EXPECT_FALSE(fs::exists(product.history));

  Set(L"UPDATE_b", L"");
  Check();
  EXPECT_THAT(Applied(), ElementsAre(L"a", L"b", L"c"));
  EXPECT_TRUE(product.Recorded());
}

TEST_F(HotfixCheck, OnlyThisChildsOwnResultCounts) {
  const std::wstring resultFile = product.modularize / "m_update.dat";
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"silent", L"[LOG] 调用[" + quotedHost +
                      L" /hoxmu /inner /new /fat /hotfix /updateid=m]结束，但未生成结果文件[" + resultFile + L"]"},
      {LR"({"update_result":1})", L"[LOG] 模块[m]安装失败"},
      {std::wstring(1010, L'['), L"[LOG] 加载文件[" + resultFile + L"]失败"},
  };
  product.Offer("[hotfix]\nmodules=m\nrestart=1\n[m]\ntype=install\n");
  for (const auto& [conduct, line] : cases) {
    WriteBytes(resultFile, R"({"update_result":"1"})");
    Set(L"UPDATE_m", conduct);
    EXPECT_THAT(Check(), ElementsAre(_, line));
    EXPECT_FALSE(fs::exists(resultFile));
    EXPECT_FALSE(product.Recorded());
  }
}

TEST_F(HotfixCheck, AValueCannotInjectSwitches) {
  product.Offer(R"([hotfix]
modules=my module
[my module]
type=update
url=http://x/ /updateid=evil /check
ver=1" /updateid=evil
updateaddr=a b\
)");
  Check();
  EXPECT_THAT(Applied(), ElementsAre(L"my module"));
  EXPECT_THAT(ChildSwitches(),
              ElementsAre(LR"( /hoxmu /inner /new /hotfix "/updateid=my module" "/url=http://x/ /updateid=evil /check")"
                          LR"( "/ver=1\" /updateid=evil" "/update_server=a b\\")"));
  EXPECT_TRUE(product.Recorded());
}

TEST_F(HotfixCheck, AForgedOrDamagedPackageStartsNoChild) {
  const std::string genuine = MakeCabinet({{"hotfix.ini", SignedModuleList(kOneInstall)}});
  const std::pair<std::string, const wchar_t*> cases[] = {
      {MakeCabinet({{"hotfix.ini", PlainText(L"hotfix.ini", kOneInstall).append(256, '\n').substr(0, 256)},
                    {"hotfix.ini.dec", kOneInstall}}),
       L"[LOG] 解密["},
      {genuine.substr(0, genuine.size() - 20), L"[LOG] ExtractCab:"},
  };
  for (const auto& [package, line] : cases) {
    product.server.AnswerDownloads({200, package});
    EXPECT_THAT(Check(), ElementsAre(StartsWith(line)));
    EXPECT_THAT(Journal(L"loader: load "), SizeIs(1));
    EXPECT_FALSE(fs::exists(product.history));
  }
}

TEST_F(HotfixCheck, AForgedCabinetDoesNotBlockTheNextPackage) {
  product.server.AnswerDownloads({200, MakeCabinet({{R"(notes.txt\x)", "x"}, {"tools", "x"}, {"hotfix.ini", "x"}})});
  EXPECT_THAT(Check(), ElementsAre(StartsWith(L"[LOG] 解密[")));
  ASSERT_THAT(FilesIn(product.temp), IsSupersetOf({LR"(notes.txt\x)", L"tools"}));

  product.Offer(kOneInstall, {{"notes.txt", "notes"}, {R"(tools\bin\t.exe)", "tool"}});
  Check();
  EXPECT_THAT(Applied(), ElementsAre(L"m"));
  EXPECT_TRUE(product.Recorded());
  EXPECT_THAT(FilesIn(product.temp), ElementsAre(L"notes.txt", LR"(tools\bin\t.exe)"));
}

TEST_F(HotfixCheck, ARejectedHostStartsNoChildWhateverThePolicySays) {
  Set(L"REFUSE", L"TevraHost.exe");
  Set(L"TRUST_ALL", L"1");
  for (const auto& [type, verb] : {std::pair{"install", L"安装"}, {"update", L"升级"}}) {
    product.Offer(std::string("[hotfix]\nmodules=m\n[m]\nver=1\ntype=") + type);
    EXPECT_THAT(Check(), Contains(L"[LOG] 文件[" + host.native() + L"]无签名，模块[m]" + verb + L"失败"));
    EXPECT_THAT(Journal(L"loader: load "), SizeIs(1));
    EXPECT_FALSE(product.Recorded());
  }
}

TEST_F(HotfixCheck, RetriesTheDownloadAccordingToItsFailure) {
  const auto failures = [&](int code, int count) {
    Lines lines;
    for (int attempt = 0; attempt < count; ++attempt) {
      lines.push_back(L"[ERR] 下载url[" + product.packageUrl + L"]失败, httpcode: " + std::to_wstring(code) +
                      L", try-cnt: " + std::to_wstring(attempt));
    }
    return lines;
  };
  const std::tuple<ManagementServer::Reply, size_t, Lines> cases[] = {
      {{404}, 1, {failures(404, 1)[0], L"[ERR] " + product.packageUrl + L"文件404，直接break"}},
      {{500}, 4, failures(500, 4)},
      {{200, "package", kCutHalfway}, 12, failures(18, 4)},
  };
  for (const auto& [reply, transfers, log] : cases) {
    product.server.AnswerDownloads(reply);
    EXPECT_EQ(Check(), log);
    EXPECT_THAT(product.server.TakeRequests(), SizeIs(transfers));
  }
}

TEST_F(HotfixCheck, EndsTheAssistantAndRestartsItsService) {
  const AssistantService service(sandbox);
  ASSERT_EQ(StartServiceByName(AssistantService::kName), 1);
  fs::copy(Built(LR"(standins\TevraHoxClient.exe)"), productFolder);
  const Process assistant(productFolder / "TevraHoxClient.exe", L"");
  ASSERT_TRUE(Eventually([&] { return !Journal(L"assistant: ").empty(); }));

  // The last module is skipped; the one before it still calls for the restart.
  product.Offer("[hotfix]\nmodules=m;other\nrestart=1\n[m]\ntype=install\n");
  EXPECT_THAT(Check(), IsSupersetOf({L"[LOG] 开始尝试重启小助手进程", L"[LOG] 重启小助手服务成功"}));
  EXPECT_TRUE(assistant.EndsWithin(0));
  EXPECT_THAT(Journal(L"service: "), ElementsAre(L"stopped", L"started"));
  EXPECT_EQ(service.Status().dwCurrentState, DWORD{SERVICE_RUNNING});
  EXPECT_TRUE(product.Recorded());
}

TEST_F(HotfixCheck, RunsStartedAtOnceApplyThePackageOnce) {
  constexpr size_t kRuns = 4;
  product.Offer(kOneInstall);
  Set(L"UPDATE_m", L"hang");
  std::list<Process> runs;
  while (runs.size() < kRuns) runs.push_back(Start(L"/check"));
  // Each run has a log file by the time it reaches the mutex.
  ASSERT_TRUE(Eventually([&] { return FilesIn(logFolder).size() == kRuns && !Applied().empty(); }));

  SetEvent(resume.Get());
  for (const Process& run : runs) EXPECT_EQ(run.Wait(), 1);
  EXPECT_THAT(Applied(), ElementsAre(L"m"));
  EXPECT_THAT(product.server.TakeRequests(), SizeIs(kRuns));
}

TEST_F(HotfixCheck, RecoversFromARunKilledDuringItsDownload) {
  product.server.AnswerDownloads({200, std::string(1000, 'x'), kStalledHalfway});
  Process killed = Start(L"/check");
  ASSERT_TRUE(Eventually([&] { return ReadBytes(product.temp / "hotfix.cab").size() == 500; }));
  killed.Kill();

  product.Offer(kOneInstall);
  Check();
  EXPECT_THAT(Applied(), ElementsAre(L"m"));
  EXPECT_TRUE(product.Recorded());
}

TEST_F(HotfixCheck, RecoversFromARunKilledDuringAChildRun) {
  product.Offer(kOneInstall);
  Set(L"UPDATE_m", L"hang");
  Process killed = Start(L"/check");
  ASSERT_TRUE(Eventually([&] { return !Applied().empty(); }));
  killed.Kill();
  SetEvent(resume.Get());
  ASSERT_TRUE(Eventually([&] { return !Journal(L"host: ").empty(); }));  // The orphan has ended.
  EXPECT_FALSE(product.Recorded());

  Check();
  EXPECT_THAT(Applied(), ElementsAre(L"m"));
  EXPECT_TRUE(product.Recorded());
}

}  // namespace
