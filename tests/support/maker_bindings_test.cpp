#include "support/maker_bindings.h"

#include "tests/harness/sandbox.h"

namespace {

using MakerBindings = InProcessTest;

TEST_F(MakerBindings, HoldsOnlyAUsableLibraryAndTriesOnce) {
  LoadSecurityLibrary();
  const fs::path base = Built(LR"(standins\VessaBase.dll)");
  const fs::path withoutInitLibs = sandbox / "other.dll";
  fs::copy(Built(LR"(standins\Pellion.dll)"), withoutInitLibs);
  const struct {
    fs::path library;
    const wchar_t* initResult;
    int loads;
  } cases[] = {
      {base, L"0", 1},
      {base, L"1", 0},
      {withoutInitLibs, L"", 1},
      {Built(LR"(standins\ZyvUpdCore.dll)"), L"", 0},  // Neither export.
      {sandbox / "missing.dll", L"", 0},
  };
  for (const auto& [library, initResult, loads] : cases) {
    SCOPED_TRACE(library);
    {
      CVessaBaseExportFuncs binding;
      Set(L"INIT_RESULT", initResult);
      EXPECT_EQ(binding.Load(library.c_str()), loads);
      EXPECT_EQ(GetModuleHandleW(library.c_str()) != nullptr, loads);
      Set(L"INIT_RESULT", L"0");
      EXPECT_EQ(binding.Load(loads ? L"C:\\missing.dll" : base.c_str()), loads);
    }
    EXPECT_EQ(GetModuleHandleW(library.c_str()), nullptr);
  }
}

}  // namespace
