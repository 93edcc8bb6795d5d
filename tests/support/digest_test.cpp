#include "support/digest.h"

#include "tests/harness/sandbox.h"

namespace {

using Digest = SandboxTest;

TEST_F(Digest, RendersTheMd5OfAFile) {
  const struct {
    std::string content;
    int byteCount;
    std::wstring hex;
  } cases[] = {
      {"", 16, L"D41D8CD98F00B204E9800998ECF8427E"},
      {std::string(1000, 'a'), 16, L"CABE45DCC9AE5B66BA86600CCA6B8BA8"},
      {"abc", 128, L"900150983CD24FB0D6963F7D28E17F72" + std::wstring(224, L'0')},
      {"abc", 129, L""},
  };
  const fs::path file = sandbox / "file";
  for (const auto& [content, byteCount, expected] : cases) {
    WriteBytes(file, content);
    std::wstring hex = L"stale";
    EXPECT_EQ(GetFileMd5Hex(file.c_str(), hex, byteCount), !expected.empty());
    EXPECT_EQ(hex, expected);
  }
}

TEST_F(Digest, FailsForAFileThatCannotBeRead) {
  for (const fs::path& path : {sandbox / "missing", sandbox}) {
    std::wstring hex = L"stale";
    EXPECT_EQ(GetFileMd5Hex(path.c_str(), hex, 16), 0);
    EXPECT_EQ(hex, L"");
  }
}

}  // namespace
