#include "support/http_client.h"

#include <climits>

#include "standins/management_server.h"
#include "tests/harness/import_hook.h"
#include "tests/harness/process.h"
#include "tests/harness/sandbox.h"

DECLARE_HOOK(QueryPerformanceCounter, 4);
DECLARE_HOOK(WSAWaitForMultipleEvents, 20);

namespace {

using namespace std::string_literals;
using enum ManagementServer::Delivery;

// For libcurl, each wait on the network takes five seconds; it really takes `realWaitMs` at most.
class FastNetworkClock {
 public:
  explicit FastNetworkClock(DWORD realWaitMs) : realWaitMs_(realWaitMs) { QueryPerformanceFrequency(&frequency_); }

  int seconds = 0;

 private:
  DWORD realWaitMs_;
  LARGE_INTEGER frequency_;
  QueryPerformanceCounterHook counter_{[this](LARGE_INTEGER* now) {
    now->QuadPart = (1 + seconds) * frequency_.QuadPart;
    return TRUE;
  }};
  WSAWaitForMultipleEventsHook wait_{[this](DWORD count, const HANDLE* events, BOOL all, DWORD, BOOL alertable) {
    seconds += 5;
    return WSAWaitForMultipleEventsHook::Real(count, events, all, realWaitMs_, alertable);
  }};
};

class Http : public InProcessTest {
 protected:
  int Post(const std::string& body = "body") { return GetHttpHelper()->Post(postUrl.c_str(), body, response, &code); }
  int Download() { return GetHttpHelper()->Download(downloadUrl.c_str(), file.c_str(), &code); }

  ManagementServer server;
  std::wstring postUrl = L"http://" + server.Address() + L"/api/check_upgrade.json?mid=1";
  std::wstring downloadUrl = L"http://" + server.Address() + L"/download/hotfix/hotfix.cab";
  fs::path file = sandbox / "download";
  std::string response = "untouched";
  int code = -1;
  const std::string large = std::string(40'000, 'x');
};

TEST_F(Http, PostSendsItsBytesPastAnyProxyAndReturnsTheText) {
  _putenv("http_proxy=http://127.0.0.1:1");
  _putenv("no_proxy=elsewhere");
  for (const std::string& text : {""s, std::string(4096, 'x'), large}) {
    server.AnswerGroupQueries({200, text.empty() ? text : text + "\0unseen"s});
    EXPECT_EQ(Post("a\0b"s), 1);
    EXPECT_EQ(code, 200);
    EXPECT_TRUE(response == text);
    EXPECT_THAT(server.TakeRequests(), ElementsAre("POST /api/check_upgrade.json?mid=1 a\0b"s));
  }
  EXPECT_EQ(Download(), 0);
  EXPECT_EQ(code, CURLE_COULDNT_CONNECT) << "Download goes through the proxy.";
}

TEST_F(Http, PostLogsItsFailuresAndLeavesTheResponseAlone) {
  server.AnswerGroupQueries({500, "error page"});
  EXPECT_EQ(Post(), 0);
  EXPECT_EQ(code, 500);
  server.AnswerGroupQueries({200, large, kCutHalfway});
  EXPECT_EQ(Post(), 0);
  EXPECT_EQ(code, CURLE_PARTIAL_FILE);
  EXPECT_EQ(GetHttpHelper()->Post(L"", "", response, &code), 0);

  EXPECT_EQ(response, "untouched");
  EXPECT_THAT(TakeLog(), ElementsAre(L"[LOG] 发送数据 " + postUrl + L" ，server response 500",
                                     L"[LOG] 发送数据 " + postUrl + L" 失败！err 18"));
}

TEST_F(Http, DownloadKeepsACompletedBodyAndRepeatsOnlyAFailedTransfer) {
  const struct {
    ManagementServer::Reply reply;
    int code;
    size_t transfers;
  } cases[] = {
      {{200, large}, 200, 1},
      {{404, "error page"}, 404, 1},
      {{200, large, kCutHalfway}, CURLE_PARTIAL_FILE, 3},
  };
  for (const auto& [reply, expectedCode, transfers] : cases) {
    server.AnswerDownloads(reply);
    EXPECT_EQ(Download(), expectedCode == 200);
    EXPECT_EQ(code, expectedCode);
    EXPECT_THAT(server.TakeRequests(), SizeIs(transfers));
    EXPECT_TRUE(transfers == 1 ? ReadBytes(file) == reply.body : !fs::exists(file));
  }

  file = sandbox / "missing" / "download";
  EXPECT_EQ(Download(), 0);
  EXPECT_EQ(code, 0);
  EXPECT_THAT(server.TakeRequests(), IsEmpty());
}

TEST_F(Http, ACutConnectionLeaksNoHandle) {
  server.AnswerDownloads({200, large, kCutHalfway});
  Download();
  const int handles = OpenFileCount();
  Download();
  EXPECT_TRUE(Eventually([&] { return OpenFileCount() <= handles; }));  // The server's are counted too.
}

TEST_F(Http, AnEmptyHostContactsNobody) {
  // libcurl alone would find the server behind the third slash.
  postUrl.insert(7, L"/");
  downloadUrl.insert(7, L"/");
  EXPECT_EQ(Post(), 0);
  EXPECT_EQ(code, CURLE_URL_MALFORMAT);
  EXPECT_EQ(Download(), 0);
  EXPECT_EQ(code, CURLE_URL_MALFORMAT);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_THAT(server.TakeRequests(), IsEmpty());
}

TEST_F(Http, TwoSilentMinutesFailATransfer) {
  server.AnswerGroupQueries({200, large, kNever});
  server.AnswerDownloads({200, large, kStalledHalfway});
  FastNetworkClock clock(20);
  EXPECT_EQ(Post(), 0);
  EXPECT_EQ(code, CURLE_OPERATION_TIMEDOUT);
  // libcurl averages the speed over its last six samples.
  EXPECT_THAT(clock.seconds, AllOf(Ge(120), Le(170)));
  EXPECT_EQ(Download(), 0);
  EXPECT_EQ(code, CURLE_OPERATION_TIMEDOUT);
}

TEST_F(Http, ATransferThatKeepsMovingHasNoLimit) {
  server.AnswerDownloads({200, large + large + large, kInSlowPieces});
  FastNetworkClock clock(1000);
  EXPECT_EQ(Download(), 1);
  EXPECT_GT(clock.seconds, 240);
}

TEST(HttpBuffer, RefusesAReplyBeyondItsCounters) {
  char data[16] = {};
  PostContext nearlyFull{nullptr, AllocateZeroed(16), INT_MAX - 8, INT_MAX - 9};
  EXPECT_EQ(WriteToBufferCallback(data, 1, sizeof data, &nearlyFull), 0u);
  PostContext empty{nullptr, AllocateZeroed(16), 16, 0};
  EXPECT_EQ(WriteToBufferCallback(data, 1, UINT_MAX, &empty), 0u);
}

}  // namespace
