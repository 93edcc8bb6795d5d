#include "support/process_control.h"

#include <psapi.h>

#include <cstring>

#include "tests/harness/fake_clock.h"
#include "tests/harness/process.h"
#include "tests/harness/sandbox.h"

DECLARE_HOOK(K32EnumProcesses, 12);
DECLARE_HOOK(TerminateProcess, 8);

namespace {

class ProcessControl : public InProcessTest {
 protected:
  // Starts an idle process from this path below the sandbox, which it knows by its short name.
  Process StartAs(const fs::path& relative) {
    const fs::path program = sandbox / relative;
    fs::create_directories(program.parent_path());
    fs::copy(Built(LR"(standins\TevraHoxClient.exe)"), program);
    wchar_t shortPath[MAX_PATH] = {};
    GetShortPathNameW(program.c_str(), shortPath, MAX_PATH);

    ClearJournal();
    Process process(shortPath, L"");
    EXPECT_TRUE(Eventually([&] { return !Journal().empty(); }));
    return process;
  }

  // Tests run side by side, so each looks for a name of its own.
  const std::wstring ownId = std::to_wstring(GetCurrentProcessId());
  const std::wstring fileName = L"Target-" + ownId + L".exe";
  const std::wstring name = L"TARGET-" + ownId + L".EXE";
  const std::wstring skippedSelf = L"[LOG] 跳过本进程, PID: " + ownId;
};

TEST_F(ProcessControl, EndsEveryProcessWhosePathHoldsTheName) {
  const Process byFile = StartAs(fileName);
  const Process byFolder = StartAs(fileName + LR"(.d\other.exe)");
  const Process bystander = StartAs(L"bystander.exe");
  const auto ended = [&](const Process& process, const std::wstring& relative) {
    std::wstring path = sandbox / relative;
    CharUpperW(path.data());
    return L"[LOG] TerminateProcess " + path + L"[PID: " + std::to_wstring(process.Id()) + L"] 成功";
  };

  EXPECT_EQ(TerminateVessaProcess(name.c_str(), 3), 1);
  EXPECT_EQ(byFile.Wait(), 0);
  EXPECT_EQ(byFolder.Wait(), 0);
  EXPECT_FALSE(bystander.EndsWithin(0));
  EXPECT_THAT(TakeLog(), UnorderedElementsAre(skippedSelf, ended(byFile, fileName),
                                              ended(byFolder, fileName + LR"(.d\other.exe)")));
  EXPECT_EQ(TerminateVessaProcess(L"", 3), 0);
}

TEST_F(ProcessControl, FindsTheTargetBehindMoreThan512Processes) {
  const Process target = StartAs(fileName);
  std::vector<DWORD> running(1500, 0);
  running.push_back(target.Id());
  const K32EnumProcessesHook crowd([&](DWORD* ids, DWORD room, DWORD* bytes) {
    *bytes = std::min<DWORD>(room, running.size() * sizeof(DWORD));
    std::memcpy(ids, running.data(), *bytes);
    return TRUE;
  });
  EXPECT_EQ(TerminateProcessesByName(name.c_str()), 1);
  EXPECT_TRUE(target.EndsWithin(0));
}

TEST_F(ProcessControl, GivesUpOnAProcessThatCannotBeEnded) {
  const Process target = StartAs(fileName);
  FakeClock clock;
  const TerminateProcessHook denied([](HANDLE, UINT) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  });
  EXPECT_EQ(TerminateVessaProcess(name.c_str(), 3), 0);
  EXPECT_EQ(clock.pauses, std::vector<DWORD>(30, 1500));

  Lines log = TakeLog();
  std::erase(log, skippedSelf);
  const std::wstring refused = L"[ERR] TerminateProcess " + name + L" 失败, GLE: 5";
  const std::wstring attempt = L"[ERR] TerminateVessaProcess " + name + L" 失败, ";
  EXPECT_THAT(log, ElementsAre(refused, attempt + L"[1/3]", refused, attempt + L"[2/2]", refused, attempt + L"[3/1]"));
}

}  // namespace
