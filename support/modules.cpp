#include "support/modules.h"

#include <shlwapi.h>

#include <iterator>

namespace {

HINSTANCE recordedInstance = nullptr;

}  // namespace

void RecordInstance(HINSTANCE instance) {
  recordedInstance = instance;
}

HINSTANCE RecordedInstance() {
  return recordedInstance;
}

std::wstring HostExecutablePath() {
  wchar_t path[1024] = {};
  GetModuleFileNameW(nullptr, path, std::size(path) - 1);
  return path;
}

std::wstring PathFromModule(HMODULE module, const wchar_t* relative) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH || !PathAppendW(path, relative)) return {};
  return path;
}
