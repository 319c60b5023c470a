#pragma once
// The settings store: bool and int values by key, kept in an SQLite file in the program's data folder.
// Reads come from memory and see every write at once; writes reach the disk at flush(), all of them in
// one atomic transaction, so a crash leaves either the previous or the new set of values.
#include <functional>
#include <memory>
#include <string>

namespace pw {

class SettingsStore {
 public:
  static SettingsStore& shared();

  // Opens or creates DIR/settings.sqlite (creating DIR). An unreadable file (not a database, corrupt,
  // wrong schema) is renamed to "settings.sqlite.unreadable-<unix seconds>" with one log_warning naming both
  // paths, and a fresh store is created; only the newest three such files are kept. A folder in the file's
  // place is moved aside the same way, a folder named as its journal is moved aside on its own, and an
  // empty file is reported. Returns false only when no store can be made (then values live in
  // memory). Writes made before open() are kept and take precedence over the stored values.
  bool open(const std::string& data_dir);
  void close();  // flushes, then forgets the values

  bool get_bool(const std::string& key, bool fallback = false);
  int get_int(const std::string& key, int fallback = 0);
  void set_bool(const std::string& key, bool value);
  void set_int(const std::string& key, int value);
  void flush();  // pending writes become durable, in one transaction
  // Runs after each flush that committed writes, outside the store's lock (the browser copies the
  // file to its own storage then). Empty: none.
  void set_commit_listener(std::function<void()> listener);

  // The file the store is open on, empty when it keeps values in memory only.
  std::string path() const;

  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

 private:
  SettingsStore();
  ~SettingsStore();
  struct State;
  std::unique_ptr<State> state_;
};

// $XDG_DATA_HOME/pommelwick, else $HOME/.local/share/pommelwick, else "./pommelwick-data".
std::string default_data_dir();

}  // namespace pw
