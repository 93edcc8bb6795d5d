#include "support/remove_tree.h"

#include "tests/harness/process.h"
#include "tests/harness/sandbox.h"

namespace {

using TreeRemoval = SandboxTest;

TEST_F(TreeRemoval, ReachesNamesThatOrdinaryPathsCannotSpell) {
  const fs::path tree = sandbox / "tree";
  fs::create_directory(tree);
  const std::wstring literal = LR"(\\?\)" + tree.native() + L'\\';
  for (const std::wstring& name : {std::wstring(L"dot."), std::wstring(250, L'x')}) {
    ASSERT_TRUE(CreateDirectoryW((literal + name).c_str(), nullptr));
  }
  RemoveTree(tree);
  EXPECT_FALSE(fs::exists(tree));
}

TEST_F(TreeRemoval, DoesNotFollowAReparsePoint) {
  const fs::path link = sandbox / "tree" / "link";
  WriteBytes(sandbox / "tree" / "file", "");
  WriteBytes(sandbox / "outside" / "precious", "");

  // Wine cannot make a junction, but it shows a Unix link to a folder as a reparse point.
  fs::current_path(link.parent_path());
  const Process makeLink(LR"(Z:\bin\ln)", L"-s ../outside link");
  ASSERT_TRUE(Eventually([&] { return fs::exists(link / "precious"); }));
  ASSERT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
  fs::current_path(LR"(C:\)");

  RemoveTree(sandbox / "tree");
  EXPECT_FALSE(fs::exists(sandbox / "tree" / "file"));
  EXPECT_TRUE(fs::exists(sandbox / "outside" / "precious"));
}

}  // namespace
