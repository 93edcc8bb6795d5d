#include "tests/harness/product.h"
#include "upgrade/hotfix_updater.h"

namespace {

class HotfixPackage : public ProductTest {
 protected:
  HotfixConfig Parse(std::string_view bytes) {
    const fs::path file = sandbox / ("list" + std::to_string(++files_));
    WriteBytes(file, bytes);
    EXPECT_TRUE(updater.ParseHotfixIni(file));
    return updater.Config();
  }

  CHotfixUpdater updater;

 private:
  int files_ = 0;
};

TEST_F(HotfixPackage, ReadsTheModulesInOrder) {
  const std::wstring text =
      L"\uFEFF[HOTFIX]\r\nmodules= 模块 ; b;;模块;\r\n"
      L"[模块]\r\nType=update\r\nurl=\"u\"\r\nver= 1.2 \r\ncheckupgradetype=g\r\nupdateaddr=s\r\n";
  const HotfixConfig config = Parse({reinterpret_cast<const char*>(text.data()), text.size() * 2});
  const auto whole = FieldsAre(L"update", L"模块", L"u", L"1.2", L"g", L"s");
  const auto bare = [](const wchar_t* name) { return FieldsAre(L"", name, L"", L"", L"", L""); };
  EXPECT_THAT(config.modules, ElementsAre(whole, bare(L"b"), bare(L""), whole));

  EXPECT_FALSE(updater.ParseHotfixIni(L"C:\\missing"));
  EXPECT_THAT(TakeLog(), ElementsAre(L"[ERR] 文件[C:\\missing]不存在,不执行hotfix"));
  EXPECT_THAT(Parse("not a list").modules, IsEmpty());
}

TEST_F(HotfixPackage, ReadsLongValuesWhole) {
  std::string names;
  for (int i = 0; i < 200; ++i) names += "module" + std::to_string(i) + ";";
  const HotfixConfig config = Parse("[hotfix]\nmodules=" + names + "\n[module199]\nurl=" + std::string(5000, 'u'));
  ASSERT_THAT(config.modules, SizeIs(200));
  EXPECT_EQ(config.modules.back().url, std::wstring(5000, L'u'));

  const std::string brimful(MAX_PATH - 1, 'u');
  EXPECT_THAT(Parse("[hotfix]\nmodules='" + brimful + "'").modulesText, SizeIs(brimful.size()));
}

TEST_F(HotfixPackage, OnlyAOneAsksForTheRestart) {
  for (const auto& [value, restart] : {std::pair{" '1' ", true}, {"true", false}, {"11", false}, {"", false}}) {
    EXPECT_EQ(Parse(std::string("[hotfix]\nrestart=") + value).restart, restart) << value;
  }
}

TEST_F(HotfixPackage, WithoutSettingsTheDownloadFailsFourTimes) {
  fs::remove(product.smartDat);
  EXPECT_FALSE(CHotfixUpdater::DownloadHotfixPackage((sandbox / "cab").c_str()));
  EXPECT_THAT(TakeLog(),
              ElementsAre(L"[LOG] 未找到配置文件smart.dat,路径：[" + product.smartDat.native() + L"]",
                          L"[LOG] 开始下载文件http:///download/hotfix/hotfix.cab", _, _, _,
                          L"[ERR] 下载url[http:///download/hotfix/hotfix.cab]失败, httpcode: 3, try-cnt: 3"));
}

}  // namespace
