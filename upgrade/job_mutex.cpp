#include "upgrade/job_mutex.h"

namespace {

constexpr DWORD kMutexWaitMs = 600'000;

}  // namespace

CJobMutex::CJobMutex(const wchar_t* name) : mutex_(CreateMutexW(nullptr, TRUE, name)), createError_(GetLastError()) {
  if (!mutex_) return;
  created_ = true;
  const DWORD outcome =
      createError_ == ERROR_ALREADY_EXISTS ? WaitForSingleObject(mutex_.Get(), kMutexWaitMs) : WAIT_OBJECT_0;
  // That wait has acquired the mutex too. Kept, it would block every other run while the host's thread lives.
  if (outcome == WAIT_ABANDONED) ReleaseMutex(mutex_.Get());
  if (outcome != WAIT_OBJECT_0) mutex_.Reset();
}

CJobMutex::~CJobMutex() {
  if (mutex_) ReleaseMutex(mutex_.Get());
}
