// TevraServer PACKAGE ADDRESS_FILE
// The management server as a program: writes its address into the file and offers the package until it is ended.
// It admits every terminal to every priority group.

#include <windows.h>

#include "standins/bytes.h"
#include "standins/management_server.h"
#include "support/encoding.h"

int wmain(int count, wchar_t** words) {
  if (count != 3) return 1;
  ManagementServer server;
  server.AnswerDownloads({200, ReadBytes(words[1])});
  server.AnswerGroupQueries({200, "{}"});
  WriteBytes(words[2], ToNarrow(server.Address(), CP_UTF8));
  Sleep(INFINITE);
  return 0;
}
