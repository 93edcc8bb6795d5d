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

std::wstring QuoteArgument(const std::wstring& word) {
  if (word.find_first_of(L" \t\"") == std::wstring::npos) return word;

  // Backslashes are special only right before a quote, the closing one included; there they count in pairs.
  std::wstring quoted(1, L'"');
  size_t backslashes = 0;
  for (const wchar_t character : word) {
    if (character == L'"') quoted.append(backslashes + 1, L'\\');
    backslashes = character == L'\\' ? backslashes + 1 : 0;
    quoted += character;
  }
  return quoted.append(backslashes, L'\\') + L'"';
}
