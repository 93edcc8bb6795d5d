// TevraPackager [/store] PACKAGE PRIVATE_KEY MODULE_LIST [FILE ...]
// Makes a hotfix package: the module list, signed as "hotfix.ini", and any further files. "/store" does not compress.

#include <cstdio>

#include "standins/bytes.h"
#include "standins/packaging.h"

int wmain(int count, wchar_t** words) try {
  std::vector<std::filesystem::path> arguments(words + 1, words + count);
  const bool store = std::erase(arguments, L"/store") > 0;
  if (arguments.size() < 3) throw std::runtime_error("usage: [/store] PACKAGE PRIVATE_KEY MODULE_LIST [FILE ...]");
  const auto read = [](const std::filesystem::path& file) {
    if (!is_regular_file(file)) throw std::runtime_error("no such file: " + file.string());
    return ReadBytes(file);
  };

  std::vector<CabinetEntry> entries = {
      {"hotfix.ini", Sign(PlainText(L"hotfix.ini", read(arguments[2])), read(arguments[1]))}};
  for (size_t i = 3; i < arguments.size(); ++i)
    entries.push_back({arguments[i].filename().string(), read(arguments[i])});
  WriteBytes(arguments[0], MakeCabinet(entries, {.compress = !store}));
  return 0;
} catch (const std::exception& error) {
  std::fprintf(stderr, "TevraPackager: %s\n", error.what());
  return 1;
}
