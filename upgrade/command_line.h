#pragma once

#include <string>
#include <vector>

// The words of the process's command line that follow the program; none when it cannot be split.
std::vector<std::wstring> ProcessArguments();

// The text that CommandLineToArgvW reads as exactly this one argument. Only a word with a blank, a tab or a double
// quote is changed.
std::wstring QuoteArgument(const std::wstring& word);
