#include "upgrade/command_line.h"

#include <shellapi.h>

#include "tests/harness/sandbox.h"

namespace {

TEST(CommandLine, QuotingGivesBackExactlyOneWord) {
  Lines words = {L"/x="};
  for (size_t i = 0; words[i].size() < 8; ++i) {
    for (const wchar_t next : {L'a', L' ', L'\t', L'"', L'\\'}) words.push_back(words[i] + next);
  }
  for (const std::wstring& word : words) {
    int count = 0;
    const Unique<wchar_t**, LocalFree> read(CommandLineToArgvW((L"p " + QuoteArgument(word) + L" z").c_str(), &count));
    ASSERT_THAT(Lines(read.Get(), read.Get() + count), ElementsAre(L"p", word, L"z"));
  }
  EXPECT_EQ(QuoteArgument(LR"(/url=\\a\b&c\)"), LR"(/url=\\a\b&c\)");
}

}  // namespace
