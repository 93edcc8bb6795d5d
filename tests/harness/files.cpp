#include "tests/harness/files.h"

#include <algorithm>
#include <sstream>

Lines FilesIn(const fs::path& folder) {
  Lines files;
  if (!fs::exists(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_directory()) files.push_back(entry.path().lexically_relative(folder));
  }
  std::ranges::sort(files);
  return files;
}

Handle HoldFile(const fs::path& file) {
  fs::create_directories(file.parent_path());
  return Handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, 0, nullptr));
}

std::wstring ReadUtf16(const fs::path& file) {
  const std::string bytes = ReadBytes(file);
  return {reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t)};
}

Lines SplitLines(const std::wstring& text) {
  Lines lines;
  std::wistringstream stream(text);
  for (std::wstring line; std::getline(stream, line);) {
    if (line.ends_with(L'\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

Lines ReadLog(const fs::path& file) {
  Lines lines = SplitLines(ReadUtf16(file));
  for (std::wstring& line : lines) line.erase(0, line.find(L'[', line.find(L" TID:")));
  return lines;
}
