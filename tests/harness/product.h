#pragma once

#include "standins/management_server.h"
#include "standins/packaging.h"
#include "tests/harness/sandbox.h"

// The client's files in a product folder, named in the registry, and the management server that they point to.
struct Product {
  explicit Product(const fs::path& folder);

  // Has the server offer a genuine package with this module list and these further entries.
  void Offer(const std::string& moduleList, std::vector<CabinetEntry> entries = {});

  // Whether the history holds the package last offered.
  bool Recorded() const;

  const fs::path folder;
  const fs::path smartDat = folder / "ortwell" / "smart.dat";
  const fs::path temp = folder / "HoxClient" / "Temp";
  const fs::path modularize = folder / "HoxClient" / "Modularize";
  const fs::path history = folder / "HoxClient" / "data" / "hotfix.his";

  ManagementServer server;
  const std::wstring packageUrl = L"http://" + server.Address() + L"/download/hotfix/hotfix.cab";
  std::wstring digest;  // Of the package last offered.
};

// The module list as the producer signs it.
std::string SignedModuleList(const std::string& moduleList);

// Runs the component's code in the test's own process, on a product folder.
class ProductTest : public InProcessTest {
 protected:
  ProductTest() { LoadSecurityLibrary(); }

  Product product{sandbox / "Tevra NAC"};
};
