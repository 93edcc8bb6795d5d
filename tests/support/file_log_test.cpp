#include "support/file_log.h"

#include <bit>

#include "tests/harness/sandbox.h"

namespace {

class FileLog : public InProcessTest {
 protected:
  // Makes a fallback file that was last written so many hours ago.
  fs::path Fallback(int hoursOld, int copy = 0) {
    const fs::path file = logFile.native().substr(0, logFile.native().size() - 4) + L"-" + std::to_wstring(hoursOld) +
                          L"_" + std::to_wstring(copy) + L".log";
    WriteBytes(file, "");
    const auto time = std::bit_cast<FILETIME>(std::bit_cast<uint64_t>(now_) - hoursOld * 36'000'000'000);
    SetFileTime(Handle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)).Get(), nullptr,
                nullptr, &time);
    return file;
  }

  void SetUp() override { GetSystemTimeAsFileTime(&now_); }

  CFileLog log;

 private:
  FILETIME now_;
};

TEST_F(FileLog, FiltersByLevelAndCutsLongMessages) {
  EXPECT_EQ(log.Log(2, L"dropped"), 1);
  EXPECT_FALSE(fs::exists(logFolder));

  const std::wstring full(500, L'x');
  log.Log(kError, L"%s %d", L"失败", -3);
  log.Log(-1, L"%s", full.c_str());
  log.Log(kInfo, L"%sy", full.c_str());
  log.Log(kInfo, L"%s", std::wstring(5000, L'x').c_str());
  EXPECT_THAT(TakeLog(), ElementsAre(L"[ERR] 失败 -3", L"[LOG] " + full, L"[LOG] " + full + L"*****",
                                     L"[LOG] " + full + L"*****"));
}

TEST_F(FileLog, AppendsUpToTenMiBAndThenStartsAfresh) {
  constexpr size_t kLimit = 10'485'760;
  WriteBytes(logFile, std::string(kLimit, 'x'));
  log.Log(kInfo, L"appended");
  EXPECT_GT(fs::file_size(logFile), kLimit);

  log.Log(kInfo, L"afresh");
  EXPECT_THAT(ReadBytes(logFile), StartsWith("\xFF\xFE"));
  EXPECT_THAT(TakeLog(), ElementsAre(L"[LOG] afresh"));
}

TEST_F(FileLog, AsksTheRegistryAgainUntilItNamesALocalFolder) {
  const std::pair<std::wstring, DWORD> refused[] = {{sandbox, REG_EXPAND_SZ},
                                                    {LR"(\\server\share)", REG_SZ},
                                                    {L"", REG_SZ},
                                                    {L"C:\\" + std::wstring(300, L'x'), REG_SZ}};
  for (const auto& [folder, type] : refused) {
    SetCommonAppData(folder, type);
    EXPECT_EQ(log.Log(kInfo, L"lost"), 0) << PrintToString(folder);
  }
  SetCommonAppData(sandbox / "");
  EXPECT_EQ(log.Log(kInfo, L"kept"), 1);
  EXPECT_THAT(TakeLog(), ElementsAre(L"[LOG] kept"));
}

TEST_F(FileLog, NeverRepeatsAFailedOpen) {
  SetCommonAppData(L"C:\\" + std::wstring(255, L'x'));
  EXPECT_EQ(log.Log(kInfo, L"lost"), 1);
  SetCommonAppData(sandbox);
  EXPECT_EQ(log.Log(kInfo, L"lost too"), 1);
  EXPECT_FALSE(fs::exists(logFolder));
}

TEST_F(FileLog, PrunesFallbackFilesOlderThanThirtyDays) {
  const fs::path young = Fallback(30 * 24 - 2);
  Fallback(30 * 24 + 2);
  log.Log(kInfo, L"x");
  EXPECT_THAT(FilesIn(logFolder), UnorderedElementsAre(young.filename(), logFile.filename()));
}

TEST_F(FileLog, KeepsTwentyFallbackFilesAndPassesOverOneInUse) {
  Lines kept = {logFile.filename(), L"other.exe-1_0.log"};
  WriteBytes(logFolder / kept[1], "");
  for (int copy = 0; copy < 19; ++copy) kept.push_back(Fallback(1, copy).filename());  // All of one age.
  Fallback(2);
  Fallback(4);
  kept.push_back(Fallback(3).filename());
  const Handle inUse = HoldFile(logFolder / kept.back());

  log.Log(kInfo, L"x");
  EXPECT_THAT(FilesIn(logFolder), UnorderedElementsAreArray(kept));
}

}  // namespace
