#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "standins/bytes.h"
#include "support/unique.h"

namespace fs = std::filesystem;

using Lines = std::vector<std::wstring>;

// The files below a folder, as sorted relative paths.
Lines FilesIn(const fs::path& folder);

// Opens or creates the file so that others can read it, but neither write nor delete it.
Handle HoldFile(const fs::path& file);

// The lines of a log file without their time, process and thread: "[LOG] text".
Lines ReadLog(const fs::path& file);
std::wstring ReadUtf16(const fs::path& file);
Lines SplitLines(const std::wstring& text);
