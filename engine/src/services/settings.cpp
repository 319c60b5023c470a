#include "pw/settings.h"

#include "pw/log.h"
#include "pw/trace.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace pw {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFileName = "settings.sqlite";
// Written into the file header so that some other program's database in the folder is never taken for ours.
constexpr int kApplicationId = 0x50574b53;
constexpr int kSchemaVersion = 1;
// Files SQLite may keep beside the database; they travel with it when an unreadable store is moved aside.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};
// Unreadable stores moved aside that are kept, the newest ones; a store damaged at every start would
// otherwise fill the folder.
constexpr size_t kKeptAside = 3;

struct Column {
  const char* name;
  const char* type;
  int primary_key;
};
constexpr Column kColumns[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};

// Warnings are logged once the store's mutex is released: a log listener may well read a setting.
using Warnings = std::vector<std::string>;

void log_all(const Warnings& warnings) {
  for (const auto& text : warnings) log_warning("%s", text.c_str());
}

std::string errmsg(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

bool exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : errmsg(db);
  sqlite3_free(message);
  return false;
}

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return ok_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

// The first column of the first row of a query that yields one integer.
bool query_int(sqlite3* db, const char* sql, std::int64_t& out, std::string& error) {
  Statement stmt(db, sql);
  if (!stmt.ok() || sqlite3_step(stmt.get()) != SQLITE_ROW) {
    error = errmsg(db);
    return false;
  }
  out = sqlite3_column_int64(stmt.get(), 0);
  return true;
}

std::string column_text(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

bool create_schema(sqlite3* db, std::string& error) {
  const std::string sql = "BEGIN IMMEDIATE;"
                          "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
                          "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
                          "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
                          "COMMIT;";
  if (exec(db, sql.c_str(), error)) return true;
  std::string ignored;
  exec(db, "ROLLBACK", ignored);
  return false;
}

bool schema_matches(sqlite3* db, std::string& error) {
  Statement stmt(db, "PRAGMA table_info(settings)");
  if (!stmt.ok()) {
    error = errmsg(db);
    return false;
  }
  size_t count = 0;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    if (count >= std::size(kColumns)) {
      error = "the settings table has extra columns";
      return false;
    }
    const Column& want = kColumns[count++];
    if (column_text(stmt.get(), 1) != want.name || column_text(stmt.get(), 2) != want.type ||
        sqlite3_column_int(stmt.get(), 5) != want.primary_key) {
      error = std::string("the settings table has an unexpected column in place of '") + want.name + "'";
      return false;
    }
  }
  if (rc != SQLITE_DONE) {
    error = errmsg(db);
    return false;
  }
  if (count != std::size(kColumns)) {
    error = count == 0 ? "there is no settings table" : "the settings table lacks columns";
    return false;
  }
  return true;
}

bool integrity_ok(sqlite3* db, std::string& error) {
  // The full check, not the quick one: only it sees rows out of key order or NULL values, with which
  // a save and the next start's read would find different rows. The store is a few keys: it is cheap.
  Statement stmt(db, "PRAGMA integrity_check");
  if (!stmt.ok() || sqlite3_step(stmt.get()) != SQLITE_ROW) {
    error = errmsg(db);
    return false;
  }
  std::string result = column_text(stmt.get(), 0);
  if (result == "ok") return true;
  for (char& c : result)
    if (c == '\n') c = ' ';  // the report comes as several lines; the warning is one
  error = "integrity check failed: " + result;
  return false;
}

bool load_values(sqlite3* db, std::map<std::string, std::int64_t>& values, std::string& error) {
  Statement stmt(db, "SELECT key, value FROM settings");
  if (!stmt.ok()) {
    error = errmsg(db);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
    values[column_text(stmt.get(), 0)] = sqlite3_column_int64(stmt.get(), 1);
  if (rc != SQLITE_DONE) {
    error = errmsg(db);
    values.clear();
    return false;
  }
  return true;
}

enum class OpenResult { ok, unreadable, failed };

// Opens the file at PATH as a store (creating the schema in a new, empty database) and reads its values.
OpenResult open_store(const std::string& path, sqlite3*& out, std::map<std::string, std::int64_t>& values,
                      std::string& error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    error = errmsg(db);
    sqlite3_close(db);
    return OpenResult::failed;
  }
  sqlite3_busy_timeout(db, 2000);
  auto unreadable = [&] {
    sqlite3_close(db);
    return OpenResult::unreadable;
  };
  std::int64_t application_id = 0, version = 0, objects = 0;
  // Reading the header is also what rolls back the journal of a transaction that a crash interrupted.
  if (!query_int(db, "PRAGMA application_id", application_id, error) ||
      !query_int(db, "PRAGMA user_version", version, error) ||
      !query_int(db, "SELECT count(*) FROM sqlite_schema", objects, error))
    return unreadable();
  if (application_id == 0 && version == 0 && objects == 0) {
    if (!create_schema(db, error)) {
      sqlite3_close(db);
      return OpenResult::failed;
    }
  } else if (application_id != kApplicationId) {
    error = "it is another program's database";
    return unreadable();
  } else if (version != kSchemaVersion) {
    error = "unknown schema version " + std::to_string(version);
    return unreadable();
  } else if (!schema_matches(db, error) || !integrity_ok(db, error)) {
    return unreadable();
  }
  if (!load_values(db, values, error)) return unreadable();
  // A commit is durable once it returns; the rollback journal keeps every commit all-or-nothing.
  if (!exec(db, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;", error)) {
    sqlite3_close(db);
    return OpenResult::failed;
  }
  out = db;
  return OpenResult::ok;
}

// The order of a name "<FILE>.unreadable-<seconds>[-<n>]" among the stores moved aside from FILE: (seconds, n),
// the first of a second being n = 1. Nothing for other names, journals moved with them included.
std::optional<std::pair<long long, long long>> aside_order(const std::string& file, const std::string& name) {
  const std::string prefix = file + ".unreadable-";
  if (name.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string rest = name.substr(prefix.size());
  if (rest.empty() || rest.find_first_not_of("0123456789-") != std::string::npos) return std::nullopt;
  long long seconds = 0, n = 1;
  const int dashes = static_cast<int>(std::count(rest.begin(), rest.end(), '-'));
  if (dashes > 1 || std::sscanf(rest.c_str(), dashes ? "%lld-%lld" : "%lld", &seconds, &n) != dashes + 1)
    return std::nullopt;
  return std::pair{seconds, n};
}

// Every store moved aside from PATH, oldest first.
std::vector<std::pair<std::pair<long long, long long>, fs::path>> stores_aside(const std::string& path) {
  const fs::path file(path);
  std::vector<std::pair<std::pair<long long, long long>, fs::path>> found;
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
    if (auto order = aside_order(file.filename().string(), it->path().filename().string()))
      found.push_back({*order, it->path()});
  std::sort(found.begin(), found.end());
  return found;
}

// Moves PATH (and any journal beside it) to "PATH.unreadable-<unix seconds>", or "...-<n>" after the last one
// of the same second, so that names keep the order of the moves; returns that name, empty when the move failed.
std::string move_aside(const std::string& path, std::string& error) {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  const std::string base = path + ".unreadable-" + std::to_string(seconds.count());
  long long last = 0;
  for (const auto& [order, p] : stores_aside(path))
    if (order.first == seconds.count()) last = std::max(last, order.second);
  std::string aside = last == 0 ? base : base + "-" + std::to_string(last + 1);
  std::error_code ec;
  for (long long n = last + 2; fs::exists(aside, ec) || fs::exists(aside + "-journal", ec); ++n)
    aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : kCompanionSuffixes)
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
  return aside;
}

// Removes all but the newest kKeptAside stores moved aside from PATH (with their journals), naming each in
// NOTES (housekeeping, not a problem: plain log lines).
void prune_aside(const std::string& path, std::vector<std::string>& notes) {
  auto found = stores_aside(path);
  std::error_code ec;
  for (size_t i = 0; i + kKeptAside < found.size(); ++i) {
    const std::string old = found[i].second.string();
    fs::remove_all(old, ec);
    for (const char* suffix : kCompanionSuffixes) fs::remove_all(old + suffix, ec);
    notes.push_back("removed " + old + ", an older unreadable settings store; the newest " +
                    std::to_string(kKeptAside) + " are kept");
  }
}

// A journal SQLite could never open (a folder, say) would make a good store look unreadable; it is no
// journal of ours, so it is moved out of the way. True when nothing blocks the store.
bool clear_blocked_companions(const std::string& path, Warnings& warnings) {
  std::error_code ec;
  for (const char* suffix : kCompanionSuffixes) {
    const std::string companion = path + suffix;
    auto status = fs::symlink_status(companion, ec);
    if (ec || !fs::exists(status) || fs::is_regular_file(status)) continue;
    std::string error;
    std::string aside = move_aside(companion, error);
    if (aside.empty()) {
      warnings.push_back(companion + " is not a file and cannot be moved aside: " + error);
      return false;
    }
    warnings.push_back(companion + " is not a file; moved it to " + aside);
  }
  return true;
}

}  // namespace

struct SettingsStore::State {
  mutable std::mutex mutex;
  sqlite3* db = nullptr;
  std::string path;
  std::map<std::string, std::int64_t> values;   // everything readable, flushed or not
  std::map<std::string, std::int64_t> pending;  // written since the last successful flush
  std::function<void()> on_committed;

  void flush_locked(Warnings& warnings) {
    if (!db || pending.empty()) return;
    std::string error;
    if (!exec(db, "BEGIN IMMEDIATE", error)) {
      warnings.push_back("could not save " + std::to_string(pending.size()) + " settings to " + path + ": " + error);
      return;
    }
    bool ok = true;
    {
      Statement upsert(db, "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
      ok = upsert.ok();
      for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        sqlite3_bind_text(upsert.get(), 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(upsert.get(), 2, it->second);
        ok = sqlite3_step(upsert.get()) == SQLITE_DONE;
        sqlite3_reset(upsert.get());
      }
      if (!ok) error = errmsg(db);
    }
    if (ok && !exec(db, "COMMIT", error)) ok = false;
    if (!ok) {
      std::string ignored;
      exec(db, "ROLLBACK", ignored);
      warnings.push_back("could not save " + std::to_string(pending.size()) + " settings to " + path + ": " + error +
                         "; they are kept for the next flush");
      return;
    }
    pending.clear();
  }

  void close_locked(Warnings& warnings) {
    flush_locked(warnings);
    if (db && !pending.empty())
      warnings.push_back(std::to_string(pending.size()) + " settings were not saved to " + path);
    sqlite3_close(db);
    db = nullptr;
    path.clear();
    values.clear();
    pending.clear();
  }
};

SettingsStore::SettingsStore() : state_(std::make_unique<State>()) {
  // Touch the log and trace registries so that they are built before, and so destroyed after, this store:
  // the destructor's final flush may still log.
  remove_log_listener(0);
  remove_trace_sink(0);
}

SettingsStore::~SettingsStore() { close(); }

SettingsStore& SettingsStore::shared() {
  static SettingsStore store;
  return store;
}

bool SettingsStore::open(const std::string& data_dir) {
  Warnings warnings;
  std::vector<std::string> notes;
  bool opened = false;
  {
    std::lock_guard lock(state_->mutex);
    State& s = *state_;
    // Writes made while no file was open survive the switch; everything else comes from the new file.
    std::map<std::string, std::int64_t> unsaved = s.db ? std::map<std::string, std::int64_t>{} : s.pending;
    if (s.db) s.close_locked(warnings);
    s.values.clear();
    s.pending.clear();

    const std::string path = (fs::path(data_dir) / kFileName).string();
    std::error_code ec;
    fs::create_directories(data_dir, ec);
    std::string error;
    sqlite3* db = nullptr;
    std::map<std::string, std::int64_t> values;
    OpenResult result = OpenResult::failed;
    if (ec) {
      error = "cannot create the folder: " + ec.message();
    } else {
      std::error_code status_ec;
      auto status = fs::status(path, status_ec);
      if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A folder (or anything else) in the store's place can never be opened: move it aside as unreadable.
        error = "it is not a file";
        result = OpenResult::unreadable;
      } else if (clear_blocked_companions(path, warnings)) {
        if (fs::is_regular_file(status) && fs::file_size(path, status_ec) == 0 && !status_ec)
          warnings.push_back("settings store " + path + " is empty; starting with default settings");
        result = open_store(path, db, values, error);
      } else {
        error = "its journal is blocked";
      }
    }
    if (result == OpenResult::unreadable) {
      std::string reason = error;
      std::string aside = move_aside(path, error);
      if (aside.empty()) {
        warnings.push_back("settings store " + path + " is unreadable (" + reason + ") and cannot be moved aside: " +
                           error + "; settings are kept in memory only");
        result = OpenResult::failed;
        error.clear();
      } else {
        values.clear();
        result = open_store(path, db, values, error);
        warnings.push_back("settings store " + path + " is unreadable (" + reason + "); moved it to " + aside +
                           " and started with default settings");
        prune_aside(path, notes);
      }
    }
    if (result == OpenResult::ok) {
      s.db = db;
      s.path = path;
      s.values = std::move(values);
      opened = true;
    } else if (!error.empty()) {
      warnings.push_back("cannot open settings store " + path + ": " + error + "; settings are kept in memory only");
    }
    for (auto& [key, value] : unsaved) s.values[key] = s.pending[key] = value;
  }
  log_all(warnings);
  for (const auto& text : notes) log("%s", text.c_str());
  return opened;
}

void SettingsStore::close() {
  Warnings warnings;
  {
    std::lock_guard lock(state_->mutex);
    state_->close_locked(warnings);
  }
  log_all(warnings);
}

void SettingsStore::flush() {
  Warnings warnings;
  bool committed = false;
  std::function<void()> listener;
  {
    std::lock_guard lock(state_->mutex);
    const bool had_writes = state_->db && !state_->pending.empty();
    state_->flush_locked(warnings);
    committed = had_writes && state_->pending.empty();
    listener = state_->on_committed;
  }
  log_all(warnings);
  if (committed && listener) listener();
}

void SettingsStore::set_commit_listener(std::function<void()> listener) {
  std::lock_guard lock(state_->mutex);
  state_->on_committed = std::move(listener);
}

bool SettingsStore::get_bool(const std::string& key, bool fallback) {
  std::lock_guard lock(state_->mutex);
  auto it = state_->values.find(key);
  return it == state_->values.end() ? fallback : it->second != 0;
}

int SettingsStore::get_int(const std::string& key, int fallback) {
  std::int64_t value;
  {
    std::lock_guard lock(state_->mutex);
    auto it = state_->values.find(key);
    if (it == state_->values.end()) return fallback;
    value = it->second;
  }
  constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  if (value < lo || value > hi) {
    log_warning("setting '%s' holds %lld, outside the range of an int; reading %s", key.c_str(),
                static_cast<long long>(value), value < lo ? "the minimum" : "the maximum");
    return static_cast<int>(value < lo ? lo : hi);
  }
  return static_cast<int>(value);
}

void SettingsStore::set_bool(const std::string& key, bool value) {
  {
    std::lock_guard lock(state_->mutex);
    state_->values[key] = state_->pending[key] = value ? 1 : 0;
  }
  trace("setting", {{"key", key}, {"value", value}});
}

void SettingsStore::set_int(const std::string& key, int value) {
  {
    std::lock_guard lock(state_->mutex);
    state_->values[key] = state_->pending[key] = value;
  }
  trace("setting", {{"key", key}, {"value", static_cast<std::int64_t>(value)}});
}

std::string SettingsStore::path() const {
  std::lock_guard lock(state_->mutex);
  return state_->path;
}

std::string default_data_dir() {
  // An empty or relative XDG_DATA_HOME is to be ignored, as the base-directory convention says.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "pommelwick").string();
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share" / "pommelwick").string();
  return "./pommelwick-data";
}

}  // namespace pw
