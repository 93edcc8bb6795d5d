#include <regex>

#include "tests/system/host_test.h"

namespace {

using Entry = HostTest;

TEST_F(Entry, DispatchesOnTheCommandLine) {
  Set(L"UPDATE_m", L"7");
  const std::pair<const wchar_t*, int> cases[] = {
      {L"/exam x", 1},
      {L"/EXAM /hoxmu", 1},
      {L"/exam", -1},
      {L"/exam x y", -1},
      {L"", -1},
      {L"/HOXMU /CHECK /updateid=m", -1},
      {L"/exam x/hoxmuy /updateid=m", 7},
  };
  for (const auto& [arguments, result] : cases) {
    EXPECT_EQ(Run(arguments), result) << arguments;
    EXPECT_FALSE(fs::exists(logFolder)) << arguments;
  }
}

TEST_F(Entry, TakesCheckAnywhereExceptInsideTheValuesOfAModuleUpdate) {
  const std::pair<const wchar_t*, bool> cases[] = {
      {L"/url=http://checkpoint/", true},
      {L"/hoxmu /checkup", true},
      {L"/hoxmux /url=http://checkpoint/", true},
      {L"/hoxmu /updateid=m /url=http://checkpoint/ \"/ver=1 /check\"", false},
  };
  for (const auto& [arguments, checks] : cases) {
    EXPECT_EQ(Run(arguments), 1) << arguments;
    // Without a product folder a check has nothing to do.
    EXPECT_EQ(Log(), checks ? Lines({L"[LOG] check hotfix", L"[LOG] Do hotfix end"}) : Lines()) << arguments;
  }
}

TEST_F(Entry, LoadsTheBaseLibraryOnceAndFreesItAtUnload) {
  Set(L"HOST", L"call-twice");
  EXPECT_EQ(Run(L"/exam x"), 1);
  EXPECT_THAT(Journal(), ElementsAre(L"security: create policy", L"security: create loader", L"security: create aux",
                                     L"security: create verifier", L"loader: load VessaBase.dll", L"base: freed",
                                     L"host: component unloaded"));
}

TEST_F(Entry, ClosesTheLogBeforeItFreesTheBaseLibrary) {
  Set(L"PROBE", logFile);
  Run(L"/check");
  EXPECT_THAT(Journal(L"base: "), ElementsAre(L"nobody holds the probed file", L"freed"));
}

TEST_F(Entry, OnlyTheFirstCallFailsForTheBaseLibrary) {
  Set(L"REFUSE", L"VessaBase.dll");
  EXPECT_EQ(Run(L"/exam x"), 0);

  Set(L"HOST", L"call-twice");
  EXPECT_EQ(Run(L"/exam x"), 1);
  EXPECT_THAT(Journal(L"loader: "), SizeIs(1));
}

TEST_F(Entry, RunsNoJobWithoutTheSecurityLibrary) {
  fs::remove(host.parent_path() / "Pellion.dll");
  EXPECT_EQ(Run(L"/exam x"), 0);
}

TEST_F(Entry, ACrashEndsTheProcessWithMinusTen) {
  Set(L"UPDATE_m", L"crash");
  EXPECT_EQ(Run(L"/hoxmu /new /updateid=m"), -10);
}

TEST_F(Entry, AnEscapingExceptionEndsTheProcessWithMinusTen) {
  // The component then fails to allocate the id's UTF-8 form.
  Set(L"ENGINE", L"exhaust-memory");
  EXPECT_EQ(Run(L"/hoxmu /new /updateid=" + std::wstring(4000, L'm')), -10);
  EXPECT_THAT(Journal(L"engine: "), IsEmpty());
}

TEST_F(Entry, LeavesNoExceptionFilterBehindAtUnload) {
  Set(L"HOST", L"check-filter");
  EXPECT_EQ(Run(L"/exam x"), 1);
  EXPECT_THAT(Journal(L"host: "), ElementsAre(L"component unloaded"));
}

TEST_F(Entry, LogsInItsFormatAndFallsBackWhileTheFileIsHeld) {
  Set(L"REFUSE", L"ZyvUpdCore.dll");
  const auto logOneLine = [&] {
    const Process process = Start(L"/hoxmu /new");
    process.Wait();
    return std::to_wstring(process.Id());
  };
  const auto wholeFile = [](const std::wstring& pid) {
    return std::wregex(
        L"\uFEFF"
        LR"(20\d\d-\d\d-\d\d \d\d:\d\d:\d\d PID:)" +
        pid + LR"(\[TevraHost\.exe\] TID:\d+ \[ERR\] load library error\r\n)");
  };
  const std::wstring first = logOneLine();

  const Handle held = HoldFile(logFile);
  const std::wstring second = logOneLine();

  const Lines files = FilesIn(logFolder);
  ASSERT_THAT(files, ElementsAre(_, L"TevraUpgrade.dll.log"));
  EXPECT_TRUE(std::regex_match(files[0], std::wregex(LR"(TevraUpgrade\.dll-20\d{6}-\d{6}_)" + second + LR"(\.log)")));
  EXPECT_TRUE(std::regex_match(ReadUtf16(logFile), wholeFile(first)));
  EXPECT_TRUE(std::regex_match(ReadUtf16(logFolder / files[0]), wholeFile(second)));
}

}  // namespace
