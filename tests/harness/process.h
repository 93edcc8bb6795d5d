#pragma once

#include <functional>
#include <string>

#include "tests/harness/files.h"

// A real process, killed when this goes. Its standard error, where libcurl traces, is dropped.
class Process {
 public:
  Process(const fs::path& program, const std::wstring& arguments);
  Process(Process&&) = default;
  ~Process() { Kill(); }

  DWORD Id() const { return GetProcessId(process_.Get()); }
  bool EndsWithin(DWORD ms) const { return WaitForSingleObject(process_.Get(), ms) == WAIT_OBJECT_0; }
  // Waits for the end and gives the exit code.
  int Wait() const;
  void Kill();

 private:
  Handle process_;
};

// Polls until the condition holds; false when it has not after half a minute.
bool Eventually(const std::function<bool()>& condition);

// How many files and sockets this process has open.
int OpenFileCount();
