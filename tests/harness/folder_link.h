#pragma once

#include <gtest/gtest.h>

#include "tests/harness/process.h"

// A reparse point that leads to a folder, given as a Unix path from beside the link.
// Wine can neither make nor delete a junction, but it shows a Unix link to a folder as one.
class FolderLink {
 public:
  FolderLink(const fs::path& link, const std::wstring& folder) : link_(link) {
    RunOnLink(L"ln", L"-s " + folder);
    EXPECT_TRUE(Eventually([&] { return fs::exists(link_); }));
    EXPECT_TRUE(GetFileAttributesW(link_.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
  }
  FolderLink(const FolderLink&) = delete;
  ~FolderLink() {
    RunOnLink(L"rm", L"-f");
    EXPECT_TRUE(Eventually([&] { return !fs::exists(link_); }));
  }

 private:
  // Only starts the Unix tool: Wine gives no handle to wait on.
  void RunOnLink(const std::wstring& name, const std::wstring& arguments) const {
    fs::current_path(link_.parent_path());
    const Process tool(LR"(Z:\bin\)" + name, arguments + L' ' + link_.filename().native());
    fs::current_path(link_.root_path());
  }

  const fs::path link_;
};
