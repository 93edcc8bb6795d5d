#include "support/signed_file.h"

#include "generated/hotfix_trust.h"
#include "standins/packaging.h"
#include "tests/harness/import_hook.h"
#include "tests/harness/process.h"
#include "tests/harness/sandbox.h"

DECLARE_HOOK(WriteFile, 20);

namespace {

// Made apart from the packager, with plain integer arithmetic. The first pieces have 5, 0 and 3 bytes, and "junk!"
// follows the terminator of the name.
constexpr std::string_view kShortKey = R"(-----BEGIN PUBLIC KEY-----
MCwwDQYJKoZIhvcNAQEBBQADGwAwGAIRAKblySXTJvM1Ij7H/m4qC3ECAwEAAQ==
-----END PUBLIC KEY-----
)";
constexpr std::string_view kVectorHex =
    "241a6389abe9c919cc4457c610cce41a00d94761651dcdb4ba9261cdc053fdec904f114e7642c794d06209a71335842d"
    "3528945f5848cbc47ef2ad33a14503c6018923b2c2ab70c5625c97458344d26c37e30a6358b0a1d8d5fcc7c008f0dfba"
    "84a8115a3f4f4851497753a6c962f6440b48f82431a93defae4358562e7f80b745a200ea7dbe75d216ada5bc83877d7d"
    "00ff615e6add417f269aef48184376bd2d6715e79bf0e800f3ade06afeb23b77471e07e782a8f09061b2cbf7f5e56737"
    "3dd3f79084489ce101bbbc3ededa5d11a1c7455d392beabce5e58ecca0f2445e42905b4fd867bf2c26ecb8ac168fed09"
    "86ecdfe75cdf55d5c955f6a230e60b7662307de7eb5d10137f62cdf6fabab487";
constexpr decltype(kHotfixOrigin) kVectorOrigin = {'T', 'E', 'V', 'R', 'A', 'H', 'F', 'X'};

std::string Vector() {
  std::string bytes;
  for (size_t i = 0; i < kVectorHex.size(); i += 2)
    bytes += std::stoi(std::string(kVectorHex.substr(i, 2)), nullptr, 16);
  return bytes;
}

std::string Flipped(std::string bytes, size_t position) {
  bytes.at(position) ^= 1;
  return bytes;
}

class SignedFile : public SandboxTest {
 protected:
  int Decode(const std::string& signedBytes, std::string_view key = {}) const {
    WriteBytes(source, signedBytes);
    return DecodeSignedFileTo(key.data(), key.size(), source.c_str(), target.c_str());
  }
  static std::string Signed(const std::string& plainText) { return Sign(plainText, DevelopmentKey()); }

  const fs::path source = sandbox / "hotfix.ini";
  const fs::path target = sandbox / "hotfix.ini.dec";
  const std::string content = std::string(600, 'x') + '\0' + "end";
  const std::string plain = PlainText(L"hotfix.ini", content);
};

TEST_F(SignedFile, DecodesAFixedVectorUnderA128BitKey) {
  if (kHotfixOrigin != kVectorOrigin) GTEST_SKIP() << "The vector bears the default origin constant.";
  EXPECT_EQ(Decode(Vector(), kShortKey), 1);
  EXPECT_EQ(ReadBytes(target), "[hotfix]\r\nrestart=1\r\n");
}

TEST_F(SignedFile, DecodesUnderTheBuiltInKeyOverAnOlderTarget) {
  WriteBytes(target, std::string(2000, 'o'));
  EXPECT_EQ(Decode(Signed(plain)), 1);
  EXPECT_EQ(ReadBytes(target), content);
}

TEST_F(SignedFile, RefusesWhatIsForgedDamagedOrMisnamed) {
  const std::string genuine = Signed(plain);
  const std::pair<const char*, std::string> cases[] = {
      {"empty file", ""},
      {"another key", Vector().substr(0, 256)},
      {"changed byte", Flipped(genuine, 300)},
      {"part of a block missing", genuine.substr(0, genuine.size() - 1)},
      {"whole block missing", genuine.substr(0, genuine.size() - 256)},
      {"other origin", Signed(Flipped(plain, 7))},
      {"other content", Signed(Flipped(plain, 56))},
      {"name in other case", Signed(PlainText(L"Hotfix.ini", content))},
      {"longer name", Signed(PlainText(L"hotfix.ini.other", content))},
      {"short header", Signed(plain.substr(0, 55))},
      {"no content", Signed(PlainText(L"hotfix.ini", ""))},
  };
  const int handles = OpenFileCount();
  for (const auto& [fault, bytes] : cases) {
    EXPECT_EQ(Decode(bytes), 0) << fault;
    EXPECT_FALSE(fs::exists(target)) << fault;
  }
  EXPECT_EQ(OpenFileCount(), handles);
}

TEST_F(SignedFile, FailsWhenTheTargetIsNotWrittenWhole) {
  WriteBytes(source, Signed(plain));
  {
    const WriteFileHook diskFull([](HANDLE file, const void* data, DWORD bytes, DWORD* written, OVERLAPPED*) {
      return WriteFileHook::Real(file, data, bytes / 2, written, nullptr);
    });
    EXPECT_EQ(DecodeSignedFileTo(nullptr, 0, source.c_str(), target.c_str()), 0);
  }
  EXPECT_FALSE(fs::exists(target));

  WriteBytes(target, "planted");
  const Handle held = HoldFile(target);
  EXPECT_EQ(DecodeSignedFileTo(nullptr, 0, source.c_str(), target.c_str()), 0);
}

TEST_F(SignedFile, DecryptionTellsItsFailuresApart) {
  const std::string input = Vector();
  HeapBlock output;
  int length = -1;
  const auto decrypt = [&](std::string_view key, int inputLength) {
    return static_cast<int>(RsaPublicDecryptBlocks(key.data(), key.size(), reinterpret_cast<const BYTE*>(input.data()),
                                                   inputLength, &output, &length));
  };
  EXPECT_EQ(decrypt(kShortKey, 48), 1);
  EXPECT_EQ(decrypt({}, 48), 2);
  EXPECT_EQ(decrypt("no key", 48), 46);
  EXPECT_STREQ(reinterpret_cast<char*>(output.Get()), "TEVRAHFX");
  EXPECT_EQ(length, 8);

  EXPECT_EQ(decrypt(kShortKey, 47), 39);
  EXPECT_FALSE(output);
  EXPECT_EQ(length, 0);
}

}  // namespace
