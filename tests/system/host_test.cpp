#include "tests/system/host_test.h"

HostTest::HostTest() {
  SetProductFolder(L"");
  fs::remove_all(logFolder);
  fs::create_directories(componentFolder);
  fs::create_directories(productFolder / "HoxClient" / "Modularize");
  fs::copy(Built(LR"(bin\TevraUpgrade.dll)"), componentFolder);
  fs::copy(Built(LR"(standins\HoxModularize.ext)"), componentFolder);
  fs::copy(Built(LR"(standins\ZyvUpdCore.dll)"), componentFolder);
  fs::copy(Built(LR"(standins\TevraHost.exe)"), host.parent_path());
  fs::copy(Built(LR"(standins\Pellion.dll)"), host.parent_path());
  fs::copy(Built(LR"(standins\VessaBase.dll)"), productFolder);
}

int HostTest::Run(const std::wstring& arguments) const {
  ClearJournal();
  fs::remove_all(logFolder);
  return Start(arguments).Wait();
}
