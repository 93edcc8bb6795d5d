#include "standins/management_server.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

using namespace std::chrono_literals;

struct ManagementServer::State {
  using SharedReply = std::shared_ptr<const Reply>;

  void Answer(const httplib::Request& request, httplib::Response& response, const SharedReply& current) {
    std::unique_lock guard(lock);
    requests.push_back(request.method + ' ' + request.target + (request.body.empty() ? "" : ' ' + request.body));
    const SharedReply reply = current;
    guard.unlock();

    if (reply->delivery == Delivery::kNever) Stall();
    response.status = reply->status;
    if (reply->body.empty()) return;
    response.set_content_provider(
        reply->body.size(), "application/octet-stream",
        [this, reply](size_t sent, size_t, httplib::DataSink& sink) { return SendMore(*reply, sent, sink); });
  }

  void Stall() const {
    while (!stopping) std::this_thread::sleep_for(20ms);
  }

  // False breaks the connection.
  bool SendMore(const Reply& reply, size_t sent, httplib::DataSink& sink) const {
    constexpr size_t kPieceBytes = 1024;
    const std::string_view rest = std::string_view(reply.body).substr(sent);
    if (reply.delivery == Delivery::kWhole) return sink.write(rest.data(), rest.size());
    if (reply.delivery == Delivery::kInSlowPieces) {
      std::this_thread::sleep_for(30ms);
      return sink.write(rest.data(), std::min(rest.size(), kPieceBytes));
    }
    sink.write(rest.data(), rest.size() / 2);
    if (reply.delivery == Delivery::kStalledHalfway) Stall();
    return false;
  }

  httplib::Server http;
  int port = 0;
  std::thread listener;
  std::atomic<bool> stopping = false;

  std::mutex lock;  // Guards the rest.
  SharedReply download = std::make_shared<Reply>();
  SharedReply groupQuery = std::make_shared<Reply>();
  std::vector<std::string> requests;
};

ManagementServer::ManagementServer() : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.http.Get(R"(/download/hotfix/hotfix\.cab)",
                 [&](const auto& request, auto& response) { state.Answer(request, response, state.download); });
  state.http.Post(R"(/api/check_upgrade\.json)",
                  [&](const auto& request, auto& response) { state.Answer(request, response, state.groupQuery); });
  state.port = state.http.bind_to_any_port("127.0.0.1");
  if (state.port <= 0) throw std::runtime_error("cannot listen on loopback");
  state.listener = std::thread([&] { state.http.listen_after_bind(); });
  while (!state.http.is_running()) std::this_thread::sleep_for(1ms);
}

ManagementServer::~ManagementServer() {
  state_->stopping = true;
  state_->http.stop();
  state_->listener.join();
}

std::wstring ManagementServer::Address() const {
  return L"127.0.0.1:" + std::to_wstring(state_->port);
}

void ManagementServer::AnswerDownloads(Reply reply) {
  const std::lock_guard guard(state_->lock);
  state_->download = std::make_shared<Reply>(std::move(reply));
}

void ManagementServer::AnswerGroupQueries(Reply reply) {
  const std::lock_guard guard(state_->lock);
  state_->groupQuery = std::make_shared<Reply>(std::move(reply));
}

std::vector<std::string> ManagementServer::TakeRequests() {
  const std::lock_guard guard(state_->lock);
  return std::exchange(state_->requests, {});
}
