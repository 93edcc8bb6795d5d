#pragma once

#include <windows.h>

#include <string>

#include "upgrade/hotfix_config.h"

// The "/check" job. 1 when it obtained the hotfix mutex, whatever became of the package; else 0.
int RunHotfixCheck();

// The client's settings, below the product folder.
inline constexpr wchar_t kSmartDatFile[] = LR"(ortwell\smart.dat)";

// One run over the hotfix package that the management server offers.
class CHotfixUpdater {
 public:
  // hotfix_run.cpp

  // Fetches, verifies and applies the package. FALSE when it did not get as far as the modules or the history.
  BOOL DoHotfix();

  // hotfix_package.cpp

  // Host and optional port of the management server; empty when the client's settings name none.
  static std::wstring GetServerAddress();
  // TRUE when the package is saved at the path. Logs its failures.
  static BOOL DownloadHotfixPackage(const wchar_t* localPath);
  // Reads the decoded module list. FALSE only when the file does not exist.
  BOOL ParseHotfixIni(const std::wstring& path);
  const HotfixConfig& Config() const { return config_; }

  // module_handlers.cpp

  // Each is FALSE when the module failed, and sets `applied` to FALSE only when the module is not needed.
  static BOOL InstallModule(const HotfixModuleInfo& module, BOOL* applied);
  static BOOL UpdateModule(const HotfixModuleInfo& module, BOOL* applied);
  // Empty when the module is not listed as installed.
  static std::wstring GetLocalModuleVersion(const std::wstring& name);
  // TRUE when the process was started. It is waited for 15 minutes at most, and then left running.
  static BOOL RunExe(const wchar_t* commandLine);

  // priority_group.cpp

  // FALSE when the server gave no readable answer. `inGroup` becomes FALSE only on its explicit "false".
  static BOOL CheckPriorityUpgradeGroup(const std::wstring& groupKey, BOOL* inGroup);
  // Empty when no terminal id is registered.
  static std::wstring GetTerminalMid();

  // assistant_restart.cpp

  // Ends the assistant's process and restarts its service, trying for up to an hour.
  static void RestartAssistant();

 private:
  // Stops with false at the first module that fails; else restarts the assistant if that is due.
  bool ApplyModules() const;

  HotfixConfig config_;
};
