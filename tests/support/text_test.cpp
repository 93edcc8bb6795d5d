#include "support/text.h"

#include <climits>

#include "tests/harness/sandbox.h"

namespace {

TEST(Text, SplitsAtTheSeparator) {
  const struct {
    const wchar_t* text;
    const wchar_t* separator;
    Lines pieces;
  } cases[] = {
      {L" \ta ; b \r\n", L";", {L"a ", L" b"}},
      {L";a;;b;", L";", {L"", L"a", L"", L"b"}},
      {L"a;;", L";", {L"a", L""}},
      {L";", L";", {L""}},
      {L"   ", L";", {}},
      {L"x--y--z", L"--", {L"x", L"y", L"z"}},
      {L"xAy", L"a", {L"xAy"}},
      {L"x", L"", {L"x"}},
  };
  for (const auto& [text, separator, expected] : cases) {
    Lines pieces = {L"stale"};
    SplitString(text, pieces, separator);
    EXPECT_EQ(pieces, expected) << text;
  }
}

TEST(Text, ComparesVersionsByTheirNumbers) {
  const struct {
    const wchar_t* left;
    const wchar_t* right;
    int result;
  } cases[] = {
      {L"1.2.3", L"1.2.10", -7},
      {L"5.0", L"3.9", 2},
      {L"1.2", L"1.2.0", -1},
      {L"", L"0", -1},
      {L" 01. +2b..a. ", L"1.2.0.0", 0},
      {L"99999999999999999999999", L"2147483647", 0},
      {L"2147483647", L"-1", INT_MAX},
      {L"-9999999999", L"0", INT_MIN},
  };
  for (const auto& [left, right, result] : cases) EXPECT_EQ(CompareVersion(left, right, L".", L"."), result) << left;
  EXPECT_EQ(CompareVersion(L"1-2", L"1,2", L"-", L","), 0);
}

}  // namespace
