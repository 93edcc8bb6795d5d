#include "support/remove_tree.h"

#include "tests/harness/folder_link.h"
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
  WriteBytes(sandbox / "tree" / "file", "");
  WriteBytes(sandbox / "outside" / "precious", "");
  const FolderLink link(sandbox / "tree" / "link", L"../outside");

  RemoveTree(sandbox / "tree");
  EXPECT_FALSE(fs::exists(sandbox / "tree" / "file"));
  EXPECT_TRUE(fs::exists(sandbox / "outside" / "precious"));
}

}  // namespace
