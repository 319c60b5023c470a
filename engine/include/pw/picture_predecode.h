#pragma once
// Pictures decoded ahead of need on worker threads. A scene about to come names the pictures its
// build will load; workers read and decode them while the current scene plays on, and the texture
// cache takes each result on the game thread when the build asks for the picture (it makes the
// texture, logs what the decode reported, and keeps the cache to itself). The workers and the game
// thread share only the handoff of this class: the queue of names and the finished results.
#include "pw/asset_source.h"
#include "pw/image.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace pw {

class PicturePredecoder {
 public:
  // What a worker made of one name: the picture, or nothing and why (as a decode on the game
  // thread would give it).
  struct Result {
    std::optional<Image> image;
    DecodeReport report;
  };

  // `workers` threads, started at the first submit; 0 chooses by the processor count (at most 4,
  // leaving one processor to the game).
  explicit PicturePredecoder(int workers = 0);
  ~PicturePredecoder();
  PicturePredecoder(const PicturePredecoder&) = delete;
  PicturePredecoder& operator=(const PicturePredecoder&) = delete;

  // Queues `name` (a name of `source`, as its find() chose it) unless it is queued, being decoded
  // or decoded already. Both are shared with the workers, so both must be safe to use from any
  // thread (asset sources are; the picture decoder keeps no state between calls).
  void submit(const std::string& name, std::shared_ptr<const AssetSource> source,
              std::shared_ptr<ImageDecoder> decoder);

  // The result for `name`, waiting while a worker decodes it. Nothing when it was never queued, or
  // when no worker has begun it yet: then it is withdrawn and the caller decodes it itself, rather
  // than wait behind the rest of the queue.
  std::optional<Result> take(const std::string& name);

  // Drops everything queued and every result, waiting for decodes in progress to end (the content
  // or the decoder changes, or the cache is emptied).
  void cancel();

  // Names queued, in progress or decoded and not yet taken; and those of them not decoded yet.
  std::size_t outstanding() const;
  std::size_t busy() const;
  int worker_count() const { return workers_wanted_; }

 private:
  enum class State { queued, decoding, done };
  struct Entry {
    State state = State::queued;
    std::uint64_t generation = 0;
    std::shared_ptr<const AssetSource> source;
    std::shared_ptr<ImageDecoder> decoder;
    Result result;
  };
  void work();

  int workers_wanted_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;      // a name queued, or stopping
  std::condition_variable finished_;  // a decode ended
  std::deque<std::string> queue_;
  std::unordered_map<std::string, Entry> entries_;
  std::uint64_t generation_ = 0;  // bumped by cancel(): results of older decodes are dropped
  int decoding_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace pw
