#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/harness/files.h"

using namespace testing;

// A file of the build folder, such as L"standins\\Pellion.dll".
fs::path Built(const fs::path& file);

// The private half of the key that this build trusts.
std::string DevelopmentKey();

// A folder of the test's own, kept only when the test fails, and control over the stand-ins.
// CTest runs every test in a process of its own, so each meets fresh singletons and a fresh environment.
class SandboxTest : public Test {
 protected:
  SandboxTest();
  ~SandboxTest() override;

  // A setting of the stand-ins; the empty text removes it.
  static void Set(const std::wstring& name, const std::wstring& value);

  // What the stand-ins have noted since the last ClearJournal: the lines that begin with `prefix`, without it.
  Lines Journal(const std::wstring& prefix = L"") const;
  void ClearJournal() const;

  const fs::path sandbox;
};

// Runs the component's code in the test's own process, on a registry and a log of its own.
class InProcessTest : public SandboxTest {
 protected:
  InProcessTest();
  ~InProcessTest() override;

  static void LoadSecurityLibrary();
  static void SetCommonAppData(const std::wstring& folder, DWORD type = REG_SZ);

  // The lines logged since the last call.
  Lines TakeLog();

  const fs::path logFolder = sandbox / "TEVRANAC6";
  const fs::path logFile;

 private:
  size_t linesTaken_ = 0;
};

void SetRegistryText(HKEY hive, const std::wstring& key, const wchar_t* name, const std::wstring& text,
                     DWORD type = REG_SZ);

// Names the product folder in the registry.
void SetProductFolder(const std::wstring& folder);
