/*
 * Drives the shared HTTP client against a local test server and a port that refuses connections,
 * with the tests playing the part of the frame loop. A request goes out through get(), a worker
 * transfers it, and its callback runs inside dispatch_completions(), so a test waiting for an
 * answer alternates dispatches with short sleeps. The client outlives each test, so the fixture
 * shuts it down before and after every one and restores the timeouts that some tests change.
 */
#include "pw/http.h"

#include "capture.h"
#include "test_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace pw {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Lets the worker run between two dispatches. At 2 ms or more a frame, a loop bounded by 100000
// frames waits at least 200 seconds before it gives up.
void next_frame() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override { client().shutdown(); }
  // Requests still pending hold callbacks that refer to the finished test's locals, so they are
  // dropped before a later test can dispatch them.
  void TearDown() override {
    client().shutdown();
    client().set_timeouts(10000, 30000);
  }
  static HttpClient& client() { return HttpClient::shared(); }

  // Sends one request and runs frames until its callback has run.
  HttpResponse fetch(const std::string& url, const std::string& tag) {
    // Needs no lock: the callback writes it inside dispatch_completions(), on the same thread that
    // tests it in the loop.
    std::optional<HttpResponse> got;
    client().get(url, tag, [&got](const HttpResponse& response) { got = response; });
    // A bound on frames, not on time: the request ends by itself well within it (timeouts are seconds).
    for (int frame = 0; !got && frame < 100000; ++frame) {
      client().dispatch_completions();
      if (!got) next_frame();
    }
    EXPECT_TRUE(got.has_value()) << "no completion for " << url;
    return got.value_or(HttpResponse{});
  }

  testing::TestServer server_;
  testing::RefusingPort refusing_;
};

TEST_F(HttpTest, ResponsesCarryStatusBodyAndError) {
  // `ok` and `error` are separate: a 404 has ok false but no error and no warning, because the
  // transfer itself succeeded, while the endless redirect has both a status, 302, and an error.
  struct Case {
    const char* what;
    std::string url;
    bool ok;
    long status;
    std::string body;
    const char* error;  // part of curl's message; null when the transfer succeeds
  } cases[] = {
      {"200", server_.url("/ok"), true, 200, "hello from the test server", nullptr},
      {"404", server_.url("/missing"), false, 404, "no such page", nullptr},
      {"redirect followed", server_.url("/moved"), true, 200, "hello from the test server", nullptr},
      {"endless redirects", server_.url("/loop"), false, 302, "", "redirects"},
      {"refused connection", refusing_.url("/ok"), false, 0, "", "connect"},
      {"not a web address", "ftp://127.0.0.1/file", false, 0, "", "ftp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::Capture capture;
    const std::string tag = std::string("tag ") + c.what;
    HttpResponse response = fetch(c.url, tag);
    EXPECT_EQ(response.tag, tag);
    EXPECT_EQ(response.ok, c.ok);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, c.body);
    EXPECT_EQ(client().pending(), 0u);

    auto events = capture.events("http");
    ASSERT_THAT(events, SizeIs(2));
    EXPECT_EQ(events[0].str("op"), "send");
    EXPECT_EQ(events[0].str("method"), "GET");
    EXPECT_EQ(events[0].str("url"), c.url);
    EXPECT_EQ(events[0].str("tag"), tag);
    EXPECT_EQ(events[1].str("op"), "done");
    EXPECT_EQ(*events[1].field("status"), TraceValue(std::int64_t{c.status}));
    EXPECT_EQ(events[1].str("tag"), tag);
    EXPECT_EQ(*events[1].field("ok"), TraceValue(c.ok));

    if (c.error) {
      EXPECT_THAT(response.error, HasSubstr(c.error));
      ASSERT_THAT(capture.warnings(), SizeIs(1));
      EXPECT_THAT(capture.warnings()[0], HasSubstr(tag));
      EXPECT_THAT(capture.warnings()[0], HasSubstr(response.error));
    } else {
      EXPECT_THAT(response.error, IsEmpty());
      EXPECT_THAT(capture.warnings(), IsEmpty());
    }
  }
  for (const auto& head : server_.requests()) EXPECT_THAT(head, HasSubstr("\r\nUser-Agent: Pommelwick/1.0\r\n"));
  // /moved then /ok; /loop six times: the first request and five redirects.
  EXPECT_THAT(server_.requests(), SizeIs(1 + 1 + 2 + 6));
}

// The server takes the request and never answers. The completion reports the timeout, and until it comes
// every frame's dispatch returns at once: frames go on while the request is outstanding.
TEST_F(HttpTest, SilentServerTimesOutWhileFramesGoOn) {
  client().set_timeouts(2000, 300);
  std::optional<HttpResponse> got;
  client().get(server_.url("/hang"), "silent", [&got](const HttpResponse& response) { got = response; });
  EXPECT_FALSE(got) << "get() never calls back itself";
  int frames_while_server_holds_request = 0;
  for (int frame = 0; !got && frame < 100000; ++frame) {
    client().dispatch_completions();
    // Only frames passed while the server holds the request count, so a slow connect adds nothing.
    // The shorter timeout of 300 ms leaves room for about 150 sleeps of 2 ms; a dispatch that
    // blocked would leave too few for the check of 3.
    if (!got && server_.hanging() == 1) ++frames_while_server_holds_request;
    if (!got) next_frame();
  }
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->ok);
  EXPECT_EQ(got->status, 0);
  EXPECT_THAT(got->error, HasSubstr("timed out"));
  EXPECT_GE(frames_while_server_holds_request, 3);
  EXPECT_EQ(client().pending(), 0u);
}

TEST_F(HttpTest, CallbacksRunOnlyInsideDispatchOnTheCallingThread) {
  struct Call {
    std::thread::id thread;
    bool inside_dispatch;
  };
  // Covers the failure the test looks for as well: a callback run on the worker would otherwise
  // race with the reads of `calls`.
  std::mutex mutex;
  std::vector<Call> calls;
  std::atomic<bool> inside_dispatch{false};
  auto record = [&](const HttpResponse&) {
    std::lock_guard lock(mutex);
    calls.push_back({std::this_thread::get_id(), inside_dispatch.load()});
  };

  client().get(server_.url("/ok"), "first", record);
  // The server has answered and the worker has had time to finish; still nothing runs until a dispatch.
  while (server_.requests().empty()) next_frame();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(client().pending(), 1u);
  {
    std::lock_guard lock(mutex);
    EXPECT_THAT(calls, IsEmpty());
  }
  client().get(server_.url("/missing"), "second", record);
  client().get(refusing_.url("/ok"), "third", record);
  EXPECT_EQ(client().pending(), 3u);

  std::thread::id render_id;
  // "first" was sent from the test's thread, yet its callback must run here: the thread that
  // dispatches decides, not the one that called get(). render_id is read only after join(), so it
  // needs no lock.
  std::thread render([&] {
    render_id = std::this_thread::get_id();
    for (int frame = 0; client().pending() > 0 && frame < 100000; ++frame) {
      inside_dispatch = true;
      client().dispatch_completions();
      inside_dispatch = false;
      next_frame();
    }
  });
  render.join();
  std::lock_guard lock(mutex);
  ASSERT_THAT(calls, SizeIs(3));
  for (const Call& call : calls) {
    EXPECT_EQ(call.thread, render_id);
    EXPECT_TRUE(call.inside_dispatch);
  }
}

// The transfer in flight has ten-minute timeouts: only an abort ends it within the test's time limit.
TEST_F(HttpTest, ShutdownAbortsTheTransferInFlightAndDropsTheRest) {
  client().set_timeouts(600000, 600000);
  int callbacks = 0;
  auto count = [&callbacks](const HttpResponse&) { ++callbacks; };
  client().get(server_.url("/hang"), "in flight", count);
  client().get(server_.url("/ok"), "queued", count);
  // Makes sure shutdown() meets a transfer under way and not one yet to start. While it hangs,
  // "queued" has to wait behind it.
  server_.wait_until_hanging(1);
  EXPECT_EQ(client().pending(), 2u);

  client().shutdown();
  EXPECT_TRUE(server_.wait_for_client_close(0)) << "the client hung up on the silent server";
  EXPECT_EQ(client().pending(), 0u);
  client().dispatch_completions();
  EXPECT_EQ(callbacks, 0);
  EXPECT_THAT(server_.requests(), SizeIs(1)) << "the queued request was never sent";
  client().shutdown();

  // A new request starts a new worker.
  client().set_timeouts(10000, 30000);
  HttpResponse response = fetch(server_.url("/ok"), "after shutdown");
  EXPECT_TRUE(response.ok);
  EXPECT_EQ(callbacks, 0);
}

// get() is called from inside dispatch_completions() here, so the client must not hold a lock that
// get() takes while it runs a callback.
TEST_F(HttpTest, CallbackMaySendTheNextRequest) {
  std::vector<std::string> bodies;
  client().get(server_.url("/missing"), "first", [&](const HttpResponse& first) {
    bodies.push_back(first.body);
    client().get(server_.url("/ok"), "second", [&](const HttpResponse& second) { bodies.push_back(second.body); });
  });
  for (int frame = 0; bodies.size() < 2 && frame < 100000; ++frame) {
    client().dispatch_completions();
    next_frame();
  }
  EXPECT_EQ(bodies, (std::vector<std::string>{"no such page", "hello from the test server"}));
}

}  // namespace

// Behind a server that never answers, requests wait; past the limit the oldest waiting ones are dropped,
// with a count in the log.
TEST_F(HttpTest, WaitingRequestsAreBoundedOldestDroppedFirst) {
  client().set_timeouts(600000, 600000);
  testing::Capture capture;
  client().get(server_.url("/hang"), "in flight", nullptr);
  server_.wait_until_hanging(1);
  constexpr size_t kSent = 1000;
  for (size_t i = 0; i < kSent; ++i) client().get(server_.url("/ok"), "hit " + std::to_string(i), nullptr);
  // The request in flight does not count against the limit, hence the 1.
  EXPECT_EQ(client().pending(), 1 + HttpClient::kMaxWaiting);
  const size_t dropped = kSent - HttpClient::kMaxWaiting;
  std::vector<std::string> warnings = capture.warnings();
  ASSERT_FALSE(warnings.empty());
  EXPECT_LE(warnings.size(), 10u) << "not one line per dropped request";
  EXPECT_THAT(warnings.front(), HasSubstr("HTTP request 'hit 0' to "));
  // The total is logged at intervals, not at the end: lines at 1, 2, 4 and so on up to 512 would
  // make ten, the most allowed above. 1000 - kMaxWaiting must reach 512, so the limit may be 488
  // at most.
  EXPECT_THAT(warnings.back(), HasSubstr(std::to_string(512) + " dropped in all"));
  EXPECT_LE(512u, dropped);
  client().shutdown();
  EXPECT_EQ(client().pending(), 0u);
}

}  // namespace pw
