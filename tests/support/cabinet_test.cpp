#include "support/cabinet.h"

#include <random>

#include "standins/packaging.h"
#include "tests/harness/process.h"
#include "tests/harness/sandbox.h"

namespace {

std::string Incompressible(size_t bytes) {
  std::string noise(bytes, '\0');
  std::ranges::generate(noise, std::mt19937());
  return noise;
}

class Cabinet : public SandboxTest {
 protected:
  BOOL Extract(const std::string& bytes, const wchar_t* ending = L"\\") const {
    WriteBytes(cabinet, bytes);
    return ExtractCab(cabinet.c_str(), (destination.native() + ending).c_str());
  }

  const fs::path cabinet = sandbox / "in.cab";
  const fs::path destination = sandbox / "Temp";
};

TEST_F(Cabinet, UnpacksIntoFoldersThatItMakes) {
  const std::string large = Incompressible(50'000) + std::string(50'000, 'x');
  for (const bool compress : {false, true}) {
    fs::remove_all(destination);
    WriteBytes(destination / "blocked", "a file where a folder must be");
    SetFileAttributesW((destination / "blocked").c_str(), FILE_ATTRIBUTE_READONLY);

    const std::string bytes =
        MakeCabinet({{"a.txt", "A"}, {R"(sub\dir\b.bin)", large}, {R"(blocked\c)", ""}}, {compress});
    EXPECT_EQ(bytes.size() < large.size(), compress);
    EXPECT_TRUE(Extract(bytes, compress ? L"\\" : L""));
    EXPECT_THAT(FilesIn(destination), ElementsAre(L"a.txt", LR"(blocked\c)", LR"(sub\dir\b.bin)"));
    EXPECT_TRUE(ReadBytes(destination / "sub" / "dir" / "b.bin") == large);
  }
}

TEST_F(Cabinet, StopsAtAnEntryThatCannotBePlacedInsideTheDestination) {
  const std::string names[] = {
      R"(..\x)",
      "sub/../../x",
      "a..b.txt",
      "NUL",  // A device, in whatever folder.
      (sandbox / "TempX" / "x").string(),
      (sandbox / "x").string().substr(2),  // From the root of the drive.
      destination.string(),
      std::string(250, 'x'),
      R"(before\dir\x)",  // A file stands at a higher level.
  };
  for (const std::string& name : names) {
    fs::remove_all(destination);
    EXPECT_FALSE(Extract(MakeCabinet({{"before", "1"}, {name, "2"}, {"after", "3"}}))) << name;
    EXPECT_THAT(FilesIn(sandbox), ElementsAre(LR"(Temp\before)", L"in.cab")) << name;
  }
}

TEST_F(Cabinet, FailsCleanlyOnADamagedOrContinuedCabinet) {
  const std::vector<CabinetEntry> entries = {{"file", Incompressible(200'000)}};
  const std::string whole = MakeCabinet(entries);
  ASSERT_TRUE(Extract(whole));
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"no cabinet", "<html>Not found</html>"},
      {"cut in the header", whole.substr(0, 40)},
      {"cut in the data", whole.substr(0, 100'000)},
      {"damaged data", std::string(whole).replace(100'000, 4, "junk")},
      {"first of a set", MakeCabinet(entries, {.maxBytes = 80'000})},
  };
  const int handles = OpenFileCount();
  for (const auto& [fault, bytes] : cases) {
    EXPECT_FALSE(Extract(bytes)) << fault;
    EXPECT_EQ(OpenFileCount(), handles) << fault;
  }
  EXPECT_FALSE(ExtractCab(nullptr, destination.c_str()));
  EXPECT_FALSE(ExtractCab(cabinet.c_str(), nullptr));
}

}  // namespace
