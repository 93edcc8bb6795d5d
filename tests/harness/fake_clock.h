#pragma once

#include <vector>

#include "tests/harness/import_hook.h"

DECLARE_HOOK(Sleep, 4);
DECLARE_HOOK(GetTickCount, 0);

// On the calling thread, Sleep returns at once and is all that moves the tick count.
class FakeClock {
 public:
  DWORD ticks = 0;
  std::vector<DWORD> pauses;

 private:
  SleepHook sleep_{[this](DWORD ms) {
    pauses.push_back(ms);
    ticks += ms;
  }};
  GetTickCountHook tickCount_{[this] { return ticks; }};
};
