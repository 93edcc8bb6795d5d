#include "support/cabinet.h"

#include <setupapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <string_view>

#include "support/remove_tree.h"

namespace {

struct Extraction {
  const wchar_t* destination;
  // Remembered because not every platform stops when it is told to.
  bool failed = false;
};

bool ContainsDotDot(const wchar_t* name) {
  return name && std::wcsstr(name, L"..");
}

// False for a name that begins at a root, holds a drive or a stream, or ends in what the system reads as its folder.
bool IsRelativeFileName(std::wstring_view name) {
  const std::wstring_view last = name.substr(name.rfind(L'\\') + 1);
  return !name.starts_with(L'\\') && name.find(L':') == name.npos && last.find_first_not_of(L". ") != last.npos;
}

// "NUL", "COM1" and their like name a device in whatever folder they stand.
bool NamesDevice(const wchar_t* path) {
  wchar_t fullPath[MAX_PATH] = {};
  GetFullPathNameW(path, MAX_PATH, fullPath, nullptr);
  return std::wstring_view(fullPath).starts_with(LR"(\\.\)");
}

bool IsReparsePoint(const wchar_t* path) {
  const DWORD attributes = GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Makes the path a directory, in place of a file if one stands there.
BOOL EnsureDirectory(const wchar_t* path) {
  if (!path) return FALSE;
  if (PathFileExistsW(path)) {
    if (PathIsDirectoryW(path)) return TRUE;
    SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path);
  }
  return SHCreateDirectoryExW(nullptr, path, nullptr) == ERROR_SUCCESS;
}

// Makes the target's folders below the destination and frees its name, whatever an earlier cabinet has left there.
// False at a reparse point, which could lead anywhere.
bool ClearWay(const std::wstring& target, size_t destinationChars) {
  const size_t below = target.find_first_not_of(L'\\', destinationChars);
  for (size_t end = target.find(L'\\', below); end != target.npos; end = target.find(L'\\', end + 1)) {
    const std::wstring folder = target.substr(0, end);
    if (IsReparsePoint(folder.c_str()) || !EnsureDirectory(folder.c_str())) return false;
  }
  // A file goes too: not every platform cuts off the old content beyond the new.
  RemoveTree(target);
  return true;
}

// Gives the entry its target inside the destination and clears the way to it.
bool PlaceEntry(FILE_IN_CABINET_INFO_W& entry, const wchar_t* destination) {
  std::wstring name = entry.NameInCabinet;
  std::ranges::replace(name, L'/', L'\\');
  // By the text alone: merely asking about some streams marks an NTFS volume corrupt.
  if (ContainsDotDot(name.c_str()) || !IsRelativeFileName(name)) return false;

  wchar_t prefix[MAX_PATH] = {};
  lstrcpynW(prefix, destination, MAX_PATH);
  if (const size_t length = std::wcslen(prefix); length > 0 && prefix[length - 1] == L'\\') prefix[length - 1] = L'\0';

  wchar_t target[MAX_PATH] = {};
  if (!PathCombineW(target, destination, name.c_str()) || !PathIsPrefixW(prefix, target)) return false;
  if (NamesDevice(target)) return false;
  lstrcpynW(entry.FullTargetName, target, MAX_PATH);
  return EnsureDirectory(prefix) && ClearWay(target, std::wcslen(prefix));
}

UINT CALLBACK CabinetCallback(void* context, UINT notification, UINT_PTR first, UINT_PTR /*second*/) {
  Extraction& extraction = *static_cast<Extraction*>(context);
  switch (notification) {
    case SPFILENOTIFY_FILEINCABINET:
      extraction.failed =
          extraction.failed || !PlaceEntry(*reinterpret_cast<FILE_IN_CABINET_INFO_W*>(first), extraction.destination);
      return extraction.failed ? FILEOP_ABORT : FILEOP_DOIT;
    case SPFILENOTIFY_NEEDNEWCABINET:
      extraction.failed = true;
      return ERROR_INVALID_PARAMETER;
    case SPFILENOTIFY_FILEEXTRACTED: {
      const UINT error = reinterpret_cast<FILEPATHS_W*>(first)->Win32Error;
      if (error != NO_ERROR) extraction.failed = true;
      return error;
    }
    default:
      return NO_ERROR;
  }
}

}  // namespace

BOOL ExtractCab(const wchar_t* cabinetPath, const wchar_t* destination) {
  if (!cabinetPath || !destination) return FALSE;
  Extraction extraction{destination};
  return SetupIterateCabinetW(cabinetPath, 0, CabinetCallback, &extraction) && !extraction.failed;
}
