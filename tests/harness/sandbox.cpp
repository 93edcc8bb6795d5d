#include "tests/harness/sandbox.h"

#include <openssl/rand.h>

#include "support/encoding.h"
#include "support/modules.h"

namespace {

fs::path NewSandbox() {
  const TestInfo* test = UnitTest::GetInstance()->current_test_info();
  const fs::path folder = fs::path(LR"(C:\sandbox)") / test->test_suite_name() / test->name();
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::wstring PrivateRegistry() {
  return LR"(Software\TevraUpgradeTests\)" + std::to_wstring(GetCurrentProcessId());
}

void RedirectHive(HKEY hive, const wchar_t* name) {
  RegistryKey key;
  RegCreateKeyExW(HKEY_CURRENT_USER, (PrivateRegistry() + name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                  key.Put(), nullptr);
  EXPECT_EQ(RegOverridePredefKey(hive, key.Get()), ERROR_SUCCESS);
}

}  // namespace

fs::path Built(const fs::path& file) {
  return fs::path(HostExecutablePath()).parent_path().parent_path() / file;
}

std::string DevelopmentKey() {
  return ReadBytes(Built(LR"(development-key\private.pem)"));
}

SandboxTest::SandboxTest() : sandbox(NewSandbox()) {
  Set(L"JOURNAL", sandbox / "journal.txt");
}

SandboxTest::~SandboxTest() {
  std::error_code stillOpen;
  if (!HasFailure()) fs::remove_all(sandbox, stillOpen);
}

void SandboxTest::Set(const std::wstring& name, const std::wstring& value) {
  SetEnvironmentVariableW((L"STANDIN_" + name).c_str(), value.empty() ? nullptr : value.c_str());
}

Lines SandboxTest::Journal(const std::wstring& prefix) const {
  Lines lines;
  for (const std::wstring& line : SplitLines(ToWide(ReadBytes(sandbox / "journal.txt"), CP_UTF8))) {
    if (line.starts_with(prefix)) lines.push_back(line.substr(prefix.size()));
  }
  return lines;
}

void SandboxTest::ClearJournal() const {
  fs::remove(sandbox / "journal.txt");
}

InProcessTest::InProcessTest() : logFile(logFolder / fs::path(HostExecutablePath() + L".log").filename()) {
  RAND_status();  // Signing needs random numbers, whose source is found through the real registry.
  RegDeleteTreeW(HKEY_CURRENT_USER, PrivateRegistry().c_str());
  RedirectHive(HKEY_LOCAL_MACHINE, L"\\Machine");
  RedirectHive(HKEY_CLASSES_ROOT, L"\\Classes");
  SetCommonAppData(sandbox);
}

InProcessTest::~InProcessTest() {
  RegDeleteTreeW(HKEY_CURRENT_USER, PrivateRegistry().c_str());
}

void InProcessTest::LoadSecurityLibrary() {
  ASSERT_TRUE(LoadLibraryW(Built(LR"(standins\Pellion.dll)").c_str()));
}

void InProcessTest::SetCommonAppData(const std::wstring& folder, DWORD type) {
  SetRegistryText(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders)",
                  L"Common AppData", folder, type);
}

Lines InProcessTest::TakeLog() {
  const Lines all = ReadLog(logFile);
  return {all.begin() + std::exchange(linesTaken_, all.size()), all.end()};
}

void SetRegistryText(HKEY hive, const std::wstring& key, const wchar_t* name, const std::wstring& text, DWORD type) {
  EXPECT_EQ(RegSetKeyValueW(hive, key.c_str(), name, type, text.c_str(), (text.size() + 1) * sizeof(wchar_t)),
            ERROR_SUCCESS);
}

void SetProductFolder(const std::wstring& folder) {
  SetRegistryText(HKEY_LOCAL_MACHINE, LR"(SOFTWARE\Microsoft\Windows\CurrentVersion\App Paths\TevraNACClient.exe)",
                  L"Path", folder);
}
