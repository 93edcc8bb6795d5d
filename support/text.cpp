#include "support/text.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cwctype>

namespace {

int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

// Not wcstol, which also takes the digits of other scripts.
int LeadingNumber(std::wstring_view component) {
  component = Trim(component);
  const int64_t sign = component.starts_with(L'-') ? -1 : 1;
  if (component.starts_with(L'-') || component.starts_with(L'+')) component.remove_prefix(1);

  int number = 0;
  for (const wchar_t digit : component) {
    if (digit < L'0' || digit > L'9') break;
    number = Saturate(int64_t{number} * 10 + sign * (digit - L'0'));
  }
  return number;
}

}  // namespace

std::wstring_view Trim(std::wstring_view text) {
  while (!text.empty() && std::iswspace(text.front())) text.remove_prefix(1);
  while (!text.empty() && std::iswspace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsNoCase(const std::wstring& left, const wchar_t* right) {
  return _wcsicmp(left.c_str(), right) == 0;
}

void SplitString(std::wstring_view text, std::vector<std::wstring>& parts, std::wstring_view separator) {
  parts.clear();
  text = Trim(text);
  while (!text.empty()) {
    const size_t end = separator.empty() ? std::wstring_view::npos : text.find(separator);
    parts.emplace_back(text.substr(0, end));
    if (end == std::wstring_view::npos) return;
    text.remove_prefix(end + separator.size());
  }
}

int CompareVersion(std::wstring_view left, std::wstring_view right, std::wstring_view leftSeparator,
                   std::wstring_view rightSeparator) {
  std::vector<std::wstring> leftParts;
  std::vector<std::wstring> rightParts;
  SplitString(left, leftParts, leftSeparator);
  SplitString(right, rightParts, rightSeparator);

  for (size_t i = 0; i < std::min(leftParts.size(), rightParts.size()); ++i) {
    const int64_t difference = int64_t{LeadingNumber(leftParts[i])} - LeadingNumber(rightParts[i]);
    if (difference != 0) return Saturate(difference);
  }
  return static_cast<int>(leftParts.size()) - static_cast<int>(rightParts.size());
}
