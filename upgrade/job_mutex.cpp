#include "upgrade/job_mutex.h"

namespace {

constexpr DWORD kMutexWaitMs = 600'000;

}  // namespace

CJobMutex::CJobMutex(const wchar_t* name) : mutex_(CreateMutexW(nullptr, TRUE, name)) {
  const DWORD error = GetLastError();
  if (!mutex_) {
    createError_ = error;
    return;
  }
  const DWORD outcome = error == ERROR_ALREADY_EXISTS ? WaitForSingleObject(mutex_.Get(), kMutexWaitMs) : WAIT_OBJECT_0;
  // That wait has acquired the mutex too. Kept, it would block every other run while the host's thread lives.
  if (outcome == WAIT_ABANDONED) ReleaseMutex(mutex_.Get());
  if (outcome != WAIT_OBJECT_0) mutex_.Reset();
}

CJobMutex::~CJobMutex() {
  if (mutex_) ReleaseMutex(mutex_.Get());
}
