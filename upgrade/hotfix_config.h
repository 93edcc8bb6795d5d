#pragma once

// What "hotfix.ini" says.

#include <string>
#include <vector>

struct HotfixModuleInfo {
  std::wstring type;  // "install" or "update"; any other is skipped.
  std::wstring name;
  std::wstring url;
  std::wstring ver;
  std::wstring checkupgradetype;  // The priority group that the module is meant for; empty for all terminals.
  std::wstring updateaddr;        // The update server; empty for the management server.
};

struct HotfixConfig {
  std::wstring modulesText;
  bool restart = false;
  std::vector<HotfixModuleInfo> modules;
};
