#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Empty when the file is missing.
std::string ReadBytes(const std::filesystem::path& file);

// Makes the folders on the way; throws when it fails.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
