#include "pw/picture_predecode.h"

#include "pw/log.h"

#include <algorithm>
#include <system_error>

namespace pw {

namespace {
// A browser build without threads has no workers: every picture is then decoded when it is asked
// for, as without a look ahead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif
}  // namespace

PicturePredecoder::PicturePredecoder(int workers) {
  if (!kThreads) {
    workers_wanted_ = 0;
    return;
  }
  if (workers <= 0) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    workers = std::clamp(cores - 1, 1, 4);
  }
  workers_wanted_ = workers;
}

PicturePredecoder::~PicturePredecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void PicturePredecoder::submit(const std::string& name, std::shared_ptr<const AssetSource> source,
                               std::shared_ptr<ImageDecoder> decoder) {
  if (!source || !decoder || workers_wanted_ == 0) return;
  {
    std::lock_guard lock(mutex_);
    if (stopping_ || entries_.count(name)) return;
    // Threads are started on first use: a run that never looks ahead never has them. One that
    // cannot have them decodes every picture when it is asked for.
    if (threads_.empty()) {
      try {
        for (int i = 0; i < workers_wanted_; ++i) threads_.emplace_back([this] { work(); });
      } catch (const std::system_error& e) {
        if (threads_.empty()) {
          workers_wanted_ = 0;
          log_warning("pictures: no worker thread for decoding ahead (%s); pictures are decoded when asked for",
                      e.what());
          return;
        }
      }
    }
    Entry e;
    e.generation = generation_;
    e.source = std::move(source);
    e.decoder = std::move(decoder);
    entries_.emplace(name, std::move(e));
    queue_.push_back(name);
  }
  wake_.notify_one();
}

void PicturePredecoder::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    const std::string name = std::move(queue_.front());
    queue_.pop_front();
    auto it = entries_.find(name);
    if (it == entries_.end() || it->second.state != State::queued) continue;
    it->second.state = State::decoding;
    const std::uint64_t generation = it->second.generation;
    // The job's own references: the entry may be dropped by cancel() while the lock is released.
    auto source = it->second.source;
    auto decoder = it->second.decoder;
    ++decoding_;
    lock.unlock();

    Result r;
    if (auto bytes = source->read(name, r.report.problem)) r.image = decoder->decode_memory(*bytes, &r.report);

    lock.lock();
    --decoding_;
    it = entries_.find(name);
    if (it != entries_.end() && it->second.generation == generation && it->second.state == State::decoding) {
      it->second.state = State::done;
      it->second.result = std::move(r);
      it->second.source.reset();
      it->second.decoder.reset();
    }
    finished_.notify_all();
  }
}

std::optional<PicturePredecoder::Result> PicturePredecoder::take(const std::string& name) {
  std::unique_lock lock(mutex_);
  auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  if (it->second.state == State::queued) {
    // Not begun: the game thread decodes it now rather than wait for the workers to reach it.
    if (auto q = std::find(queue_.begin(), queue_.end(), name); q != queue_.end()) queue_.erase(q);
    entries_.erase(it);
    return std::nullopt;
  }
  finished_.wait(lock, [&] {
    auto e = entries_.find(name);
    return e == entries_.end() || e->second.state == State::done;
  });
  it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  Result r = std::move(it->second.result);
  entries_.erase(it);
  return r;
}

void PicturePredecoder::cancel() {
  std::unique_lock lock(mutex_);
  queue_.clear();
  entries_.clear();
  ++generation_;
  finished_.wait(lock, [this] { return decoding_ == 0; });
}

std::size_t PicturePredecoder::outstanding() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::size_t PicturePredecoder::busy() const {
  std::lock_guard lock(mutex_);
  return queue_.size() + static_cast<std::size_t>(decoding_);
}

}  // namespace pw
