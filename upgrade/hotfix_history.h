#pragma once

// The record of applied packages, each under the digest of its signed module list.

#include <string>

bool IsRecordedAsApplied(const std::wstring& digest);

// A failure is logged.
void RecordAsApplied(const std::wstring& digest);
