#pragma once

// What the producer of hotfix packages does. Failures are exceptions.

#include <string>
#include <vector>

// The signed-file header for this name and content, then the content.
std::string PlainText(const std::wstring& fileName, const std::string& content);

// The plain text as RSA blocks under a private key in PEM form.
std::string Sign(const std::string& plainText, const std::string& privateKey);

struct CabinetEntry {
  std::string name;  // Stored as it is, however hostile.
  std::string content;
};

struct CabinetOptions {
  bool compress = true;
  unsigned long maxBytes = 0x7FFF'FFFF;  // What does not fit continues in further cabinets.
};

// The bytes of the (first) cabinet.
std::string MakeCabinet(const std::vector<CabinetEntry>& entries, const CabinetOptions& options = {});
