#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text without white space at either end.
std::wstring_view Trim(std::wstring_view text);

bool EqualsNoCase(const std::wstring& left, const wchar_t* right);

// Replaces `parts` with the pieces of the trimmed text. The pieces are not trimmed and may be empty, but a
// separator at the very end adds none.
void SplitString(std::wstring_view text, std::vector<std::wstring>& parts, std::wstring_view separator);

// Negative, 0 or positive as `left` is the lower, the same or the higher version. Components compare as decimal
// numbers; when all shared ones are equal, more components are higher, so "1.2" is below "1.2.0".
int CompareVersion(std::wstring_view left, std::wstring_view right, std::wstring_view leftSeparator,
                   std::wstring_view rightSeparator);
