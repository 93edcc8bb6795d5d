// Runs over packages that need no child; tests/system has the others.

#include "tests/harness/import_hook.h"
#include "tests/harness/product.h"
#include "upgrade/hotfix_updater.h"

DECLARE_HOOK(ReadFile, 20);

namespace {

constexpr char kNothingToDo[] = "[hotfix]\nmodules=m\nrestart=1\n[m]\ntype=update\n";

class HotfixRun : public ProductTest {
 protected:
  static BOOL Run() { return CHotfixUpdater().DoHotfix(); }

  const std::wstring cab = product.temp / "hotfix.cab";
  const std::wstring ini = product.temp / "hotfix.ini";
  const std::wstring notDecoded = L"[LOG] 解密[" + ini + L"]失败,不执行hotfix逻辑";
};

TEST_F(HotfixRun, RecordsAPackageOfSkippedModulesWithoutARestart) {
  product.Offer(kNothingToDo, {{"hotfix.ini.dec", "[hotfix]\nmodules=planted\n"}, {R"(files\a.bin)", "A"}});
  EXPECT_TRUE(Run());
  EXPECT_EQ(TakeLog().back(), L"[LOG] 终端模块[m]版本号[]大于等于[]，无需升级");
  EXPECT_TRUE(product.Recorded());
  EXPECT_THAT(FilesIn(product.temp), ElementsAre(LR"(files\a.bin)"));
}

TEST_F(HotfixRun, WhatABadCabinetPlantsFailsOnlyItsOwnRun) {
  const CabinetEntry genuine = {"hotfix.ini", SignedModuleList(kNothingToDo)};
  const std::pair<std::vector<CabinetEntry>, std::wstring> cases[] = {
      {{genuine, {R"(hotfix.ini.dec\x)", "x"}}, notDecoded},
      {{{R"(hotfix.ini\sub\x)", "x"}}, notDecoded},
      {{genuine, {R"(..\x)", "x"}}, L"[LOG] ExtractCab:" + cab + L" 失败"},
      {{{"other.ini", "x"}}, L"[LOG] 未找到[" + ini + L"],可能是cab文件[" + cab + L"]中的文件名不对"},
  };
  for (const auto& [entries, lastLine] : cases) {
    SCOPED_TRACE(entries.back().name);
    fs::remove(product.history);
    product.server.AnswerDownloads({200, MakeCabinet(entries)});
    EXPECT_FALSE(Run());
    EXPECT_EQ(TakeLog().back(), lastLine);
    EXPECT_FALSE(fs::exists(product.history));
    EXPECT_FALSE(fs::exists(cab));

    product.Offer(kNothingToDo);
    EXPECT_TRUE(Run());
    EXPECT_TRUE(product.Recorded());
  }
}

TEST_F(HotfixRun, AppliesNothingWithoutADigest) {
  product.Offer(kNothingToDo);
  {
    // The digest is taken by the first read; the decoder's would succeed.
    int reads = 0;
    const ReadFileHook faultyDisk([&](auto... arguments) { return ++reads > 1 && ReadFileHook::Real(arguments...); });
    EXPECT_FALSE(Run());
  }
  EXPECT_EQ(TakeLog().back(), notDecoded);
  EXPECT_FALSE(fs::exists(product.history));
}

TEST_F(HotfixRun, ClearsItsOwnNamesWhateverTheirAttributes) {
  WriteBytes(product.temp / "kept", "");
  for (const std::wstring& planted : {cab + LR"(\sub\x)", ini, ini + L".dec"}) {
    WriteBytes(planted, "planted");
    SetFileAttributesW(planted.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  }
  product.Offer(kNothingToDo);
  EXPECT_TRUE(Run());
  EXPECT_THAT(FilesIn(product.temp), ElementsAre(L"kept"));
}

TEST_F(HotfixRun, LogsAHistoryThatCannotBeWritten) {
  const Handle held = HoldFile(product.history);
  product.Offer(kNothingToDo);
  EXPECT_TRUE(Run());
  EXPECT_EQ(TakeLog().back(), L"[ERR] write hotfix history [" + product.history.native() + L"] failed,errorcode:[32]");
}

TEST_F(HotfixRun, FetchesNothingWithoutTheClientsFolder) {
  fs::remove_all(product.folder / "HoxClient");
  product.Offer(kNothingToDo);
  EXPECT_FALSE(Run());
  EXPECT_FALSE(fs::exists(product.folder / "HoxClient"));
  EXPECT_THAT(product.server.TakeRequests(), IsEmpty());
}

}  // namespace
