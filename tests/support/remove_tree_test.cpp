#include "support/remove_tree.h"

#include "tests/harness/process.h"
#include "tests/harness/sandbox.h"

namespace {

class TreeRemoval : public SandboxTest {
 protected:
  // Starts it in the sandbox. Wine gives no handle to wait on.
  void RunUnixTool(const std::wstring& name, const std::wstring& arguments) const {
    fs::current_path(sandbox);
    const Process tool(LR"(Z:\bin\)" + name, arguments);
    fs::current_path(sandbox.root_path());
  }
};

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
  RunUnixTool(L"ln", L"-s ../outside tree/link");
  ASSERT_TRUE(Eventually([&] { return fs::exists(link / "precious"); }));
  ASSERT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);

  RemoveTree(sandbox / "tree");
  EXPECT_FALSE(fs::exists(sandbox / "tree" / "file"));
  EXPECT_TRUE(fs::exists(sandbox / "outside" / "precious"));

  // Nor can it delete one.
  RunUnixTool(L"rm", L"-f tree/link");
  EXPECT_TRUE(Eventually([&] { return !fs::exists(link); }));
}

}  // namespace
