// "ZyvUpdCore.dll": an update writes the module's result file and nothing else.
//
// Setting ENGINE: "absent", "unready", or "exhaust-memory", which leaves no block of 2 KiB or more.
// Setting UPDATE_<id>: "fail"; "crash"; "silent" writes no file; "hang" first waits for the event "StandinResume";
// any other text is written as the result file.

#include <cstdlib>
#include <fstream>

#include "standins/script.h"
#include "support/encoding.h"
#include "support/modules.h"
#include "support/unique.h"
#include "upgrade/engine_interfaces.h"

namespace {

constexpr DWORD kLongestHangMs = 60'000;

void ExhaustMemory() {
  for (size_t size = 1 << 30; size >= 2048; size /= 2) {
    while (HeapAlloc(reinterpret_cast<HANDLE>(_get_heap_handle()), 0, size)) {
    }
  }
}

void WriteResult(const std::wstring& id, const std::wstring& json) {
  const std::wstring path = PathFromModule(nullptr, LR"(..\..\HoxClient\Modularize\)") + id + L"_update.dat";
  std::ofstream(path.c_str()) << ToNarrow(json, CP_UTF8);
}

struct Engine : IZyvModuleUpdHelper {
  bool IsReady() override {
    const std::wstring mood = Setting(L"ENGINE");
    if (mood == L"exhaust-memory") ExhaustMemory();
    return mood != L"unready";
  }

  bool Update(const char* utf8UpdateId) override {
    const std::wstring id = ToWide(utf8UpdateId, CP_UTF8);
    Journal(L"engine: newer " + id);
    Journal(L"command line: " + std::wstring(GetCommandLineW()));

    const std::wstring conduct = Setting(L"UPDATE_" + id);
    if (conduct == L"crash") RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    if (conduct == L"hang") {
      const Handle resume(CreateEventW(nullptr, TRUE, FALSE, L"StandinResume"));
      WaitForSingleObject(resume.Get(), kLongestHangMs);
    }

    if (conduct.empty() || conduct == L"hang") {
      WriteResult(id, LR"({"update_result":"1"})");
      return true;
    }
    if (conduct != L"silent") WriteResult(id, conduct == L"fail" ? LR"({"update_result":"0"})" : conduct);
    return false;
  }
} engine;

}  // namespace

extern "C" __declspec(dllexport) IZyvModuleUpdHelper* GetZyvModuleUpdHelper() {
  return Setting(L"ENGINE") == L"absent" ? nullptr : &engine;
}
