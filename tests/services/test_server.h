/*
 * Answers HTTP requests from a table of canned replies, so that client code can be tested over
 * real sockets without leaving the machine. One background thread accepts a connection, reads its
 * request head and finishes with it before taking the next. The test thread sees the recorded
 * heads and the held connections through a mutex, and can wait on a condition variable until
 * enough are held. Destruction wakes the thread through a pipe and joins it before any descriptor
 * is closed. A second class covers the opposite case, an address where connecting fails.
 */
#pragma once
// A small HTTP server on 127.0.0.1 and an ephemeral port, run by a thread of the test. It answers a few
// fixed paths; "/hang" takes the request and never answers, keeping the connection open.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pw::testing {

struct Reply {
  int status;
  const char* reason;
  // Whole header lines, each ending in "\r\n", because they are pasted unchanged in front of
  // Content-Length.
  std::string headers;
  std::string body;
};

inline const std::map<std::string, Reply>& replies() {
  static const std::map<std::string, Reply> table = {
      {"/ok", {200, "OK", "", "hello from the test server"}},
      {"/missing", {404, "Not Found", "", "no such page"}},
      {"/moved", {302, "Found", "Location: /ok\r\n", ""}},
      {"/loop", {302, "Found", "Location: /loop\r\n", ""}},
      {"/collect", {200, "OK", "", "GIF89a"}},
      {"/gone", {404, "Not Found", "", "gone"}},
  };
  return table;
}

class TestServer {
 public:
  TestServer() {
    listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(listen_fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listen_fd_, 16);
    // Binding to port 0 lets the system pick a free port; getsockname then tells which one it was.
    socklen_t len = sizeof addr;
    getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
    // Started last, once the socket is listening and the members declared after the thread, such
    // as the mutex, exist. A client may connect as soon as the constructor returns.
    thread_ = std::thread([this] { serve(); });
  }
  ~TestServer() {
    if (write(wake_[1], "x", 1) < 0) {
    }
    thread_.join();
    for (int fd : held_) close(fd);
    close(listen_fd_);
    close(wake_[0]);
    close(wake_[1]);
  }
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // The request heads received so far, in order.
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  int hanging() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(held_.size());
  }
  // Has no timeout: it blocks until that many "/hang" requests have arrived.
  void wait_until_hanging(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return static_cast<int>(held_.size()) >= count; });
  }
  // Waits until the client closes the N-th held connection; false when it sends anything instead.
  bool wait_for_client_close(int n) {
    // The descriptor is copied out so that the wait below runs without the lock, which the serving
    // thread needs. The N-th connection must already be held, or at() throws.
    int fd;
    {
      std::lock_guard lock(mutex_);
      fd = held_.at(static_cast<size_t>(n));
    }
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, -1) != 1) return false;
    char byte;
    // The socket turns readable on data as well as on a close: recv gives 1 for a byte sent, 0 for
    // a close and -1 for a reset.
    return recv(fd, &byte, 1, 0) <= 0;
  }

 private:
  void serve() {
    for (;;) {
      pollfd fds[2] = {{listen_fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (poll(fds, 2, -1) < 0) return;
      // Checked before accepting, so shutdown wins over a connection that is still queued.
      if (fds[1].revents) return;
      int fd = accept(listen_fd_, nullptr, nullptr);
      if (fd >= 0) handle(fd);
    }
  }

  void handle(int fd) {
    std::string head;
    char buffer[1024];
    while (head.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<size_t>(n));
    }
    std::string path;
    // Takes what lies between the first two spaces. In "GET /ok HTTP/1.1" they are at 3 and 7, so
    // 7 - 3 - 1 = 3 characters give "/ok".
    if (auto space = head.find(' '); space != std::string::npos) path = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
    {
      std::lock_guard lock(mutex_);
      // Recorded before any answer goes out, so a client that has its reply will find its request
      // in the list.
      requests_.push_back(head);
    }
    if (path == "/hang") {
      std::lock_guard lock(mutex_);
      held_.push_back(fd);
      changed_.notify_all();
      return;
    }
    // The query string does not choose the reply.
    auto it = replies().find(path.substr(0, path.find('?')));
    Reply reply = it != replies().end() ? it->second : Reply{500, "Unknown Path", "", path};
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n" + reply.headers +
                      "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                      reply.body;
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL keeps a client that has
    // hung up from ending the process with SIGPIPE.
    for (size_t sent = 0; sent < out.size();) {
      ssize_t n = send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    close(fd);
  }

  int listen_fd_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> requests_;
  // In order of arrival, which is the index wait_for_client_close uses; these stay open until the
  // destructor.
  std::vector<int> held_;
};

// A port on 127.0.0.1 that refuses connections: bound, so no one else takes it, but not listening.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  // The port stays reserved, and refusing, for as long as this object lives.
  ~RefusingPort() { close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace pw::testing
