#include "support/remove_tree.h"

#include "support/unique.h"

namespace {

// The form that the system takes as it stands. Only so can a name that ends in a dot, or a path beyond MAX_PATH, be
// reached, and a cabinet can make both.
std::wstring LiteralPath(const std::wstring& path) {
  std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
  full.resize(GetFullPathNameW(path.c_str(), full.size(), full.data(), nullptr));
  if (full.empty() || full.starts_with(LR"(\\?\)")) return full;
  return full.starts_with(LR"(\\)") ? LR"(\\?\UNC)" + full.substr(1) : LR"(\\?\)" + full;
}

void Remove(const std::wstring& path);

void RemoveContent(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  const FindHandle search(FindFirstFileW((folder + L'*').c_str(), &entry));
  if (!search) return;
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") Remove(folder + name);
  } while (FindNextFileW(search.Get(), &entry));
}

void Remove(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);

  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    DeleteFileW(path.c_str());
    return;
  }
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) RemoveContent(path + L'\\');
  RemoveDirectoryW(path.c_str());
}

}  // namespace

void RemoveTree(const std::wstring& path) {
  Remove(LiteralPath(path));
}
