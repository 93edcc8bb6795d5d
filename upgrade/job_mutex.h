#pragma once

#include "support/unique.h"

// The named mutex that keeps a job to one process of the machine at a time.
class CJobMutex {
 public:
  // Creates the mutex or, when it exists, waits ten minutes for it. An abandoned mutex counts as not obtained.
  explicit CJobMutex(const wchar_t* name);
  ~CJobMutex();

  bool Created() const { return createError_ == ERROR_SUCCESS; }
  DWORD CreateError() const { return createError_; }
  bool Obtained() const { return static_cast<bool>(mutex_); }

 private:
  Handle mutex_;  // Open only while it is held.
  DWORD createError_ = ERROR_SUCCESS;
};
