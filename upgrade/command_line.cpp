#include "upgrade/command_line.h"

#include <windows.h>

#include <shellapi.h>

#include "support/unique.h"

std::vector<std::wstring> ProcessArguments() {
  int count = 0;
  const Unique<wchar_t**, LocalFree> words(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!words || count < 1) return {};
  return {words.Get() + 1, words.Get() + count};
}
