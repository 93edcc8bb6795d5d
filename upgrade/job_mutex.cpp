#include "upgrade/job_mutex.h"

namespace {

constexpr DWORD kMutexWaitMs = 600'000;

}  // namespace

CJobMutex::CJobMutex(const wchar_t* name) : mutex_(CreateMutexW(nullptr, TRUE, name)), createError_(GetLastError()) {
  if (!mutex_) return;
  const DWORD outcome =
      createError_ == ERROR_ALREADY_EXISTS ? WaitForSingleObject(mutex_.Get(), kMutexWaitMs) : WAIT_OBJECT_0;
  // That wait has acquired the mutex too. Kept, it would block every other run while the host's thread lives.
  if (outcome == WAIT_ABANDONED) ReleaseMutex(mutex_.Get());
  obtained_ = outcome == WAIT_OBJECT_0;
}

CJobMutex::~CJobMutex() {
  if (obtained_) ReleaseMutex(mutex_.Get());
}
