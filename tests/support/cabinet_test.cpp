#include "support/cabinet.h"

#include <random>

#include "standins/packaging.h"
#include "tests/harness/folder_link.h"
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

TEST_F(Cabinet, RemovesWhatStandsInAnEntrysWayAndNothingElse) {
  const struct {
    const char* leftover;
    const char* entry;
    const char* file;
  } cases[] = {
      {R"(notes.txt\sub\x)", "notes.txt", "notes.txt"},
      {R"(a\notes.txt\x)", "a/notes.txt", R"(a\notes.txt)"},
      {"tools", R"(tools\bin\t.exe)", R"(tools\bin\t.exe)"},
      {R"(a\tools)", "a/tools/bin/t.exe", R"(a\tools\bin\t.exe)"},
      {"b.txt", R"(.\b.txt)", "b.txt"},
  };
  for (const auto& [leftover, entry, file] : cases) {
    SCOPED_TRACE(entry);
    fs::remove_all(destination);
    ASSERT_TRUE(Extract(MakeCabinet({{R"(a\kept)", ""}, {leftover, "left over"}})));
    EXPECT_TRUE(Extract(MakeCabinet({{entry, "new"}})));
    EXPECT_THAT(FilesIn(destination), UnorderedElementsAre(LR"(a\kept)", fs::path(file).native()));
    EXPECT_EQ(ReadBytes(destination / file), "new");
  }
}

TEST_F(Cabinet, PassesThroughAReparsePointOnlyOnTheWayToTheDestination) {
  WriteBytes(sandbox / "outside" / "sub" / "keep", "");
  fs::create_directories(sandbox / "real" / "a");
  const FolderLink toDestination(destination, L"real");
  const FolderLink toOutside(sandbox / "real" / "a" / "link", L"../../outside");

  for (const char* name :
       {R"(a\link\x)", R"(a\link\sub)", R"(a\link\sub\keep\x)", "a/link/sub/keep/x", R"(a\link.\x)"}) {
    EXPECT_FALSE(Extract(MakeCabinet({{name, "x"}}))) << name;
    EXPECT_THAT(FilesIn(sandbox / "outside"), ElementsAre(LR"(sub\keep)")) << name;
  }
  for (const char* name : {"x", R"(.\y)", ".//z", "sub/x"}) {
    EXPECT_TRUE(Extract(MakeCabinet({{name, "x"}}))) << name;
    EXPECT_EQ(ReadBytes(sandbox / "real" / name), "x") << name;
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
      // These would stand for the destination, or for something in it.
      ".",
      ". ",
      " ",
      R"(.\)",
      "./",
      R"(before\)",
      "before/.",
      R"(before\ . )",
      destination.string().substr(2),
      (destination / "x").string().substr(2),
      "/x",
      (destination / "x").string(),
      "before:stream",
      R"(before\x:stream)",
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
