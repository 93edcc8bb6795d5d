#pragma once

#include <windows.h>

#include <string_view>

#include "support/lock.h"
#include "support/unique.h"

constexpr int kError = 0;
constexpr int kInfo = 1;

// The log: a UTF-16LE file in "TEVRANAC6\" under the common application-data folder, named after the recorded
// instance and opened by the first line. While another process holds that file, this one gets a file of its own.
class CFileLog {
 public:
  // Writes one line; "%s" takes a wide string. Returns 0 when the registry names no log directory, else 1.
  int Log(int level, const wchar_t* format, ...);

 private:
  bool OpenLazily();
  int Open(const wchar_t* dir);
  void DeleteOldLogs();
  void GuardSize();
  void Write(std::wstring_view text);

  wchar_t dir_[MAX_PATH] = {};
  Handle file_;
  int opened_ = 0;  // An open was attempted; it is never repeated.
  int maxLevel_ = kInfo;
  wchar_t processName_[20] = L"Unknown";
  CLock lock_;
};
