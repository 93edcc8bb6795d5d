#include "support/cabinet.h"

#include <setupapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <cwchar>
#include <string_view>

namespace {

struct Extraction {
  const wchar_t* destination;
  // Remembered because not every platform stops when it is told to.
  bool failed = false;
};

bool ContainsDotDot(const wchar_t* name) {
  return name && std::wcsstr(name, L"..");
}

// "NUL", "COM1" and their like name a device in whatever folder they stand.
bool NamesDevice(const wchar_t* path) {
  wchar_t fullPath[MAX_PATH] = {};
  GetFullPathNameW(path, MAX_PATH, fullPath, nullptr);
  return std::wstring_view(fullPath).starts_with(LR"(\\.\)");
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

// Gives the entry its target inside the destination and makes its folder.
bool PlaceEntry(FILE_IN_CABINET_INFO_W& entry, const wchar_t* destination) {
  if (ContainsDotDot(entry.NameInCabinet)) return false;

  wchar_t prefix[MAX_PATH] = {};
  lstrcpynW(prefix, destination, MAX_PATH);
  if (const size_t length = std::wcslen(prefix); length > 0 && prefix[length - 1] == L'\\') prefix[length - 1] = L'\0';

  wchar_t target[MAX_PATH] = {};
  if (!PathCombineW(target, destination, entry.NameInCabinet) || !PathIsPrefixW(prefix, target)) return false;
  if (NamesDevice(target)) return false;
  lstrcpynW(entry.FullTargetName, target, MAX_PATH);
  return PathRemoveFileSpecW(target) && EnsureDirectory(target);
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
