#include "support/product_folder.h"

#include "tests/harness/import_hook.h"
#include "tests/harness/sandbox.h"

DECLARE_HOOK(OutputDebugStringW, 4);

namespace {

using ProductFolder = InProcessTest;

TEST_F(ProductFolder, IsLookedUpUntilATrustedDirectoryIsFoundAndThenKept) {
  LoadSecurityLibrary();
  Lines diagnostics;
  const OutputDebugStringWHook hook([&](const wchar_t* text) { diagnostics.push_back(text); });
  const fs::path marker = sandbox / "drovixex.dll";
  WriteBytes(marker, "");

  EXPECT_EQ(GetProductFilePath(L"a"), L"");
  SetProductFolder(marker);
  EXPECT_EQ(GetNACProductPath(), L"");
  SetProductFolder(sandbox / "");
  Set(L"REFUSE", L"drovixex.dll");
  EXPECT_EQ(GetNACProductPath(), L"");
  EXPECT_THAT(diagnostics, ElementsAre(L"GetNACProductPath Path:", L"GetNACProductPath Path:" + marker.native()));

  Set(L"REFUSE", L"");
  EXPECT_EQ(GetNACProductPath(), sandbox.native() + L"\\");
  SetProductFolder(L"C:\\");
  EXPECT_EQ(GetProductFilePath(LR"(HoxClient\Temp\)"), sandbox.native() + LR"(\HoxClient\Temp\)");
  EXPECT_EQ(GetProductFilePath(std::wstring(250, L'x').c_str()), L"");
}

}  // namespace
