// "VessaBase.dll". Setting INIT_RESULT: what InitLibs returns for a well-formed block.

#include <algorithm>

#include "standins/script.h"
#include "support/maker_library_interface.h"

extern "C" __declspec(dllexport) HRESULT __stdcall InitLibs(ExportBlock* block) {
  if (block->count != 256 || std::ranges::count(block->slots, nullptr) != 256) return E_INVALIDARG;
  return _wtoi(Setting(L"INIT_RESULT").c_str());
}

extern "C" __declspec(dllexport) HRESULT __stdcall CreateObject(const IID*, void**) {
  return E_NOINTERFACE;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processEnding) {
  if (reason == DLL_PROCESS_DETACH && !processEnding) Journal(L"base: freed");
  return TRUE;
}
