// The host executable: loads the security library beside it and the component in "upgrade\", calls AppEntry with
// the component's handle, unloads the component and exits with the result.
//
// Setting HOST: "call-twice"; "check-filter" journals a top-level exception filter that outlives the component.

#include "standins/script.h"
#include "support/modules.h"
#include "support/unique.h"
#include "upgrade/app_entry.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* commandLine, int showState) {
  constexpr int kNoComponent = 100;

  LoadLibraryW(PathFromModule(nullptr, LR"(..\Pellion.dll)").c_str());
  const std::wstring path = PathFromModule(nullptr, LR"(..\upgrade\TevraUpgrade.dll)");
  ModuleHandle component(LoadLibraryW(path.c_str()));
  const auto appEntry = FindExport<decltype(&AppEntry)>(component.Get(), "AppEntry");
  if (!appEntry) return kNoComponent;

  int result = appEntry(component.Get(), nullptr, commandLine, showState);
  if (Setting(L"HOST") == L"call-twice") result = appEntry(component.Get(), nullptr, commandLine, showState);

  component.Reset();
  if (!GetModuleHandleW(path.c_str())) Journal(L"host: component unloaded");
  if (Setting(L"HOST") == L"check-filter" && SetUnhandledExceptionFilter(nullptr)) Journal(L"host: filter left behind");
  return result;
}
