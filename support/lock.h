#pragma once

#include <windows.h>

// A critical section.
class CLock {
 public:
  CLock() { InitializeCriticalSection(&section_); }
  CLock(const CLock&) = delete;
  CLock& operator=(const CLock&) = delete;
  ~CLock() { DeleteCriticalSection(&section_); }

 private:
  friend class CAutoLock;
  CRITICAL_SECTION section_;
};

// Holds a CLock for as long as it lives.
class CAutoLock {
 public:
  explicit CAutoLock(CLock& lock) : section_(&lock.section_) { EnterCriticalSection(section_); }
  CAutoLock(const CAutoLock&) = delete;
  CAutoLock& operator=(const CAutoLock&) = delete;
  ~CAutoLock() { LeaveCriticalSection(section_); }

 private:
  CRITICAL_SECTION* section_;
};
