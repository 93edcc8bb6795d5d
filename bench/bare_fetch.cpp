// bare_fetch PORT FOLDER
// The benchmark's yardstick: fetches the package from loopback into the folder and unpacks it there, checking nothing.

#include <winsock2.h>

#include <setupapi.h>

#include <string>
#include <string_view>

#include "support/unique.h"

namespace {

bool Fetch(u_short port, const std::wstring& path) {
  WSADATA winsock;
  WSAStartup(MAKEWORD(2, 2), &winsock);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const SOCKET server = socket(AF_INET, SOCK_STREAM, 0);
  if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
  constexpr std::string_view kRequest = "GET /download/hotfix/hotfix.cab HTTP/1.1\r\nConnection: close\r\n\r\n";
  send(server, kRequest.data(), kRequest.size(), 0);

  static char buffer[256 * 1024];
  for (std::string head; !head.ends_with("\r\n\r\n"); head += buffer[0]) {
    if (recv(server, buffer, 1, 0) != 1) return false;
  }
  const Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  DWORD written = 0;
  for (int bytes; (bytes = recv(server, buffer, sizeof buffer, 0)) > 0;) {
    if (!WriteFile(file.Get(), buffer, bytes, &written, nullptr)) return false;
  }
  return true;
}

UINT CALLBACK PlaceEntry(void* folder, UINT notification, UINT_PTR first, UINT_PTR) {
  if (notification != SPFILENOTIFY_FILEINCABINET) return NO_ERROR;
  auto& entry = *reinterpret_cast<FILE_IN_CABINET_INFO_W*>(first);
  lstrcpynW(entry.FullTargetName, (*static_cast<std::wstring*>(folder) + entry.NameInCabinet).c_str(), MAX_PATH);
  return FILEOP_DOIT;
}

}  // namespace

int wmain(int count, wchar_t** words) {
  if (count != 3) return 1;
  std::wstring folder = words[2] + std::wstring(1, L'\\');
  const std::wstring cabinet = folder + L"hotfix.cab";
  return Fetch(_wtoi(words[1]), cabinet) && SetupIterateCabinetW(cabinet.c_str(), 0, PlaceEntry, &folder) ? 0 : 1;
}
