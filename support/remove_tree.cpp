#include "support/remove_tree.h"

#include "support/unique.h"

namespace {

void RemoveContent(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  const FindHandle search(FindFirstFileW((folder + L'*').c_str(), &entry));
  if (!search) return;
  do {
    const std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") RemoveTree(folder + name);
  } while (FindNextFileW(search.Get(), &entry));
}

}  // namespace

void RemoveTree(const std::wstring& path) {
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
