#pragma once

#include <string>
#include <vector>

// The words of the process's command line that follow the program; none when it cannot be split.
std::vector<std::wstring> ProcessArguments();
