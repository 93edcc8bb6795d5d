// "VessaBase.dll". Settings: INIT_RESULT, what InitLibs returns for a well-formed block; PROBE, a file that it
// tries to open for itself alone when it is freed.

#include <algorithm>

#include "standins/script.h"
#include "support/maker_library_interface.h"
#include "support/unique.h"

extern "C" __declspec(dllexport) HRESULT __stdcall InitLibs(ExportBlock* block) {
  if (block->count != 256 || std::ranges::count(block->slots, nullptr) != 256) return E_INVALIDARG;
  return _wtoi(Setting(L"INIT_RESULT").c_str());
}

extern "C" __declspec(dllexport) HRESULT __stdcall CreateObject(const IID*, void**) {
  return E_NOINTERFACE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processEnding) {
  if (reason != DLL_PROCESS_DETACH || processEnding) return TRUE;
  if (Handle(CreateFileW(Setting(L"PROBE").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))) {
    Journal(L"base: nobody holds the probed file");
  }
  Journal(L"base: freed");
  return TRUE;
}
