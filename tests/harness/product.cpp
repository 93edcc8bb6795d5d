#include "tests/harness/product.h"

#include <openssl/md5.h>

#include <sstream>

#include "support/encoding.h"

Product::Product(const fs::path& folder) : folder(folder) {
  SetProductFolder(folder);
  WriteBytes(folder / "drovixex.dll", "");
  WriteBytes(smartDat, "[info]\r\nsev=" + ToNarrow(server.Address(), CP_UTF8) + "\r\nclient_type_num=12\r\n");
  fs::create_directories(modularize);
}

void Product::Offer(const std::string& moduleList, std::vector<CabinetEntry> entries) {
  const std::string list = SignedModuleList(moduleList);
  entries.push_back({"hotfix.ini", list});
  server.AnswerDownloads({200, MakeCabinet(entries)});

  BYTE md5[MD5_DIGEST_LENGTH];
  MD5(reinterpret_cast<const BYTE*>(list.data()), list.size(), md5);
  std::wostringstream hex;
  for (const int byte : md5) hex << std::hex << std::uppercase << byte / 16 << byte % 16;
  digest = hex.str();
}

bool Product::Recorded() const {
  return GetPrivateProfileIntW(L"Execution", digest.c_str(), 0, history.c_str()) == 1;
}

std::string SignedModuleList(const std::string& moduleList) {
  return Sign(PlainText(L"hotfix.ini", moduleList), DevelopmentKey());
}
