#include "upgrade/app_entry.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/firewall.h"
#include "support/globals.h"
#include "support/modules.h"
#include "support/text.h"
#include "upgrade/command_line.h"
#include "upgrade/crash_exit.h"
#include "upgrade/hotfix_updater.h"
#include "upgrade/module_update.h"

namespace {

constexpr int kNoJob = -1;

// Only the first call of the process tries, and only that one can fail.
int LoadBaseLibrary() {
  static bool firstCall = true;
  if (!std::exchange(firstCall, false)) return 1;
  const std::wstring path = PathFromModule(nullptr, LR"(..\..\VessaBase.dll)");
  return !path.empty() && LoadBaseExportFuncs(path.c_str());
}

bool CommandLineHolds(std::wstring_view text) {
  return std::wstring_view(GetCommandLineW()).find(text) != std::wstring_view::npos;
}

// A module update may carry "/check" inside a value, as in "/url=http://checkpoint/a.cab". Taken for a hotfix check,
// it would wait for the very check that started it.
bool AsksForHotfixCheck(const std::vector<std::wstring>& arguments) {
  if (std::find(arguments.begin(), arguments.end(), L"/hoxmu") == arguments.end()) return CommandLineHolds(L"/check");
  return std::any_of(arguments.begin(), arguments.end(),
                     [](const std::wstring& word) { return word.starts_with(L"/check"); });
}

int AppMain(HINSTANCE instance, HINSTANCE /*previous*/, wchar_t* /*commandLine*/, int /*showState*/) {
  if (!LoadBaseLibrary()) return 0;
  RecordInstance(instance);
  const std::vector<std::wstring> arguments = ProcessArguments();
  if (arguments.empty()) return kNoJob;

  InstallCrashExit();
  CFirewallHelper().AddFirewallException(HostExecutablePath(), L"TevraNAC客户端升级组件");

  if (arguments.size() == 2 && EqualsNoCase(arguments[0], L"/exam")) return 1;
  if (AsksForHotfixCheck(arguments)) {
    g_log.Log(kInfo, L"check hotfix");
    return RunHotfixCheck();
  }
  if (CommandLineHolds(L"/hoxmu")) return RunModuleUpdate();
  return kNoJob;
}

}  // namespace

int __stdcall AppEntry(HINSTANCE instance, HINSTANCE previous, wchar_t* commandLine, int showState) noexcept {
  return AppMain(instance, previous, commandLine, showState);
}
