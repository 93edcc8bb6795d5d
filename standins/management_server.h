#pragma once

#include <memory>
#include <string>
#include <vector>

// The management server, on a free loopback port for as long as this lives.
class ManagementServer {
 public:
  enum class Delivery {
    kWhole,
    kInSlowPieces,
    kCutHalfway,
    kStalledHalfway,
    kNever,
  };

  struct Reply {
    int status = 404;
    std::string body = {};
    Delivery delivery = Delivery::kWhole;
  };

  ManagementServer();
  ~ManagementServer();

  // Host and port, as "smart.dat" holds them.
  std::wstring Address() const;

  void AnswerDownloads(Reply reply);
  void AnswerGroupQueries(Reply reply);

  // The requests since the last call: method and target, and after a blank the body if there was one.
  std::vector<std::string> TakeRequests();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
