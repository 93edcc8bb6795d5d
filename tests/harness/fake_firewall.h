#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// Takes the place of the firewall's COM classes in the calling thread's apartment, since Wine's store nothing.
class FakeFirewall {
 public:
  explicit FakeFirewall(DWORD apartment);
  ~FakeFirewall();

  // The references that others hold on its objects.
  int References() const;

  std::wstring listedPath;
  bool listedIsEnabled = false;
  std::string failingOperation;
  std::vector<std::pair<std::wstring, std::wstring>> added;  // Image path and display name.

 private:
  struct Objects;
  std::unique_ptr<Objects> objects_;
};
