#pragma once

// How a test directs the stand-ins and learns what they saw. Both ways pass through the environment, so they reach
// child processes too.

#include <string>

// The value of the environment variable "STANDIN_" + name; empty when it is not set.
std::wstring Setting(const std::wstring& name);

// Appends a line, as UTF-8, to the file that the setting JOURNAL names.
void Journal(const std::wstring& line);
