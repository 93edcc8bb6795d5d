#include "support/json.h"

#include "tests/harness/sandbox.h"

namespace {

using JsonReaders = SandboxTest;

TEST_F(JsonReaders, ReadOnlyMembersOfTheRightType) {
  const struct {
    const char* document;
    bool boolean;
    const wchar_t* text;
  } cases[] = {
      {R"(/* a */ {"k": false} // b)", false, L"default"},
      {R"({"k": "false"})", true, L"false"},
      {R"({"k": "成功\u0000!"})", true, L"成功"},
      {R"({"k": 0})", true, L"default"},
      {R"({"k": null})", true, L"default"},
      {R"({"K": false})", true, L"default"},
      {R"(["k"])", true, L"default"},
      {"false", true, L"default"},
  };
  for (const auto& [document, boolean, text] : cases) {
    Json::Value root;
    ASSERT_TRUE(ParseJsonString(document, &root)) << document;
    EXPECT_EQ(GetJsonBool(L"k", root, true), boolean) << document;
    EXPECT_EQ(GetJsonString(L"k", root, L"default"), text) << document;
    EXPECT_EQ(GetJsonString(nullptr, root, L"default"), L"default");
  }
}

TEST_F(JsonReaders, LoadAFileAndRefuseWhatIsNoDocument) {
  const fs::path file = sandbox / L"结果.dat";
  Json::Value root = 1;
  EXPECT_FALSE(LoadJsonFile(file.c_str(), &root));
  EXPECT_FALSE(ParseJsonString("", &root));
  EXPECT_EQ(root.asInt(), 1);
  EXPECT_FALSE(LoadJsonFile(sandbox.c_str(), &root));
  EXPECT_TRUE(root.isNull());

  for (const std::string& bad : {std::string(), std::string(R"({"k":)"), std::string(100'000, '[')}) {
    WriteBytes(file, bad);
    EXPECT_FALSE(LoadJsonFile(file.c_str(), &root));
    EXPECT_FALSE(ParseJsonString(bad, &root));
  }

  WriteBytes(file, "{\r\n\"k\": \"1\"}");
  EXPECT_TRUE(LoadJsonFile(file.c_str(), &root));
  EXPECT_EQ(GetJsonString(L"k", root, L""), L"1");
}

}  // namespace
