#pragma once

#include "tests/harness/process.h"
#include "tests/harness/sandbox.h"

// A client installed on the Wine machine: the built DLL among its stand-in neighbours.
class HostTest : public SandboxTest {
 protected:
  HostTest();

  Process Start(const std::wstring& arguments) const { return {host, arguments}; }

  // Runs the host, after clearing the journal and the log, and gives its exit code.
  int Run(const std::wstring& arguments) const;

  Lines Log() const { return ReadLog(logFile); }

  const fs::path productFolder = sandbox / "Tevra NAC";
  const fs::path host = productFolder / "bin" / "TevraHost.exe";
  const fs::path componentFolder = productFolder / "bin" / "upgrade";
  const fs::path logFolder = LR"(C:\ProgramData\TEVRANAC6)";
  const fs::path logFile = logFolder / "TevraUpgrade.dll.log";
};
