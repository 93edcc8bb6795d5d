#pragma once

// The binary interface of the maker's libraries. It must match the "VessaBase.dll" of the client.

#include <windows.h>

inline constexpr DWORD kExportSlots = 256;

struct ExportBlock {
  DWORD count = kExportSlots;
  void* slots[kExportSlots] = {};
};
static_assert(sizeof(ExportBlock) == 1028);

// The export "InitLibs". Only S_OK is success.
using InitLibsProc = HRESULT(__stdcall*)(ExportBlock* block);
