#pragma once

#include <string>

// Removes, as far as it can, whatever stands at the path: a file of any attributes, or a folder with its content.
// A reparse point is removed itself, never followed.
void RemoveTree(const std::wstring& path);
