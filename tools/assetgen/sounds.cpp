// Sound generation. Every sound is a short list of external command lines (espeak-ng, sox, lame) run
// without a shell, several sounds at a time. A sound is written under a scratch name and renamed into
// place, so a stopped run never leaves a half-written MP3 behind. sox runs in its repeatable mode
// (-R: noise and dither seeded alike every time), so the same sources give the same bytes.
#include "sounds.h"
#include "files.h"
#include "words.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;
using assetgen::ContentLanguage;
using assetgen::content_languages;
using assetgen::has_own_words;
using assetgen::words;

namespace {

// Bump when the output changes without any command line changing (tool upgrades, scratch handling).
constexpr std::string_view kRecipeVersion = "sounds-1";
constexpr int kRate = 44100;

// One command line as separate arguments. Placeholders, replaced per job: "{1}".."{8}" scratch WAV
// files, "{wav}" the finished WAV, "{txt}" a file holding the words to speak, "{out}" the MP3.
using Command = std::vector<std::string>;

Command split(std::string_view line) {
  Command out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) out.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Effects and tool loops: sox lines (without the leading "sox"); the last one writes {wav}.
// Every recipe ends with a normalising gain so that the game's volumes mean the same for all.

struct Effect {
  std::string_view id;
  std::vector<std::string_view> sox_lines;
};

const std::vector<Effect>& effects() {
  static const std::vector<Effect> table = {
      // A crisp falling blip for the menu buttons.
      {"click", {"-r 44100 -c 1 -n {wav} synth 0.07 sine 2400:600 fade q 0.001 0.07 0.06 pad 0.005 0.05 gain -n -3"}},
      // A softer, lower knock for tapping tray panels and dress-up buttons.
      {"tap", {"-r 44100 -c 1 -n {wav} synth 0.1 sine 800:260 fade q 0.001 0.1 0.09 lowpass 2500 pad 0.005 0.05 gain -n -4"}},
      // The play button: a rising bloop and a bright pluck with a short echo.
      {"play",
       {"-r 44100 -c 1 -n {1} synth 0.16 sine 330:990 fade q 0.005 0.16 0.04 : synth 0.45 pluck E6 fade 0 0.45 0.4",
        "{1} {wav} pad 0 0.25 echo 0.8 0.6 70 0.3 gain -n -2"}},
      // Magic sparkle: quick rising bell tones ringing out.
      {"sparkle",
       {"-r 44100 -c 1 -n {1} synth 0.06 sine 2093 fade q 0.002 0.06 0.05 : synth 0.06 sine 2637 fade q 0.002 0.06 0.05"
        " : synth 0.06 sine 3136 fade q 0.002 0.06 0.05 : synth 0.06 sine 4186 fade q 0.002 0.06 0.05"
        " : synth 0.25 sine 5274 fade q 0.002 0.25 0.23",
        "{1} {wav} pad 0 0.4 echo 0.8 0.7 60 0.45 130 0.3 reverb 40 gain -n -3"}},
      // Running water for the shower: loops, so it has no fades.
      {"water", {"-r 44100 -c 1 -n {wav} synth 4 pinknoise highpass 300 lowpass 7000 tremolo 11 20 gain -n -6"}},
      // The lice spray's hiss while the button is held: loops as well.
      {"spray", {"-r 44100 -c 1 -n {wav} synth 2 whitenoise highpass 2500 lowpass 11000 tremolo 17 12 gain -n -8"}},
      // A louse is hit: a short puff and a dropping pop.
      {"zap",
       {"-r 44100 -c 1 -n {1} synth 0.22 whitenoise highpass 3000 fade q 0.005 0.22 0.15 : synth 0.14 sine 900:180 fade q 0.001 0.14 0.12",
        "{1} {wav} gain -n -2"}},
      // Rubbing sounds, each a band of noise pulsed at its stroke rate.
      {"scrub", {"-r 44100 -c 1 -n {wav} synth 1.2 pinknoise band 1800 1400 tremolo 6 90 fade q 0.05 1.2 0.25 gain -n -3"}},
      {"sponge", {"-r 44100 -c 1 -n {wav} synth 1.0 brownnoise band 600 500 tremolo 4 85 fade q 0.05 1.0 0.25 gain -n -3"}},
      {"towel", {"-r 44100 -c 1 -n {wav} synth 0.9 pinknoise band 1400 1200 fade q 0.35 0.9 0.45 gain -n -4"}},
      {"comb", {"-r 44100 -c 1 -n {wav} synth 0.8 whitenoise band 4500 2500 tremolo 28 100 fade q 0.03 0.8 0.2 gain -n -3"}},
      {"brush", {"-r 44100 -c 1 -n {wav} synth 1.2 whitenoise band 5500 3000 tremolo 7 95 fade q 0.05 1.2 0.2 gain -n -4"}},
      // The nail cutter: a click and the ring of the blades closing.
      {"snip",
       {"-r 44100 -c 1 -n {1} synth 0.025 whitenoise highpass 2000 fade q 0.001 0.025 0.02 : synth 0.05 sine 100 vol 0"
        " : synth 0.12 sine 3200:1800 fade q 0.001 0.12 0.1",
        "{1} {wav} pad 0 0.05 gain -n -3"}},
      // Shampoo foam: three little bubble bloops.
      {"bubbles",
       {"-r 44100 -c 1 -n {1} synth 0.07 sine 350:1100 fade q 0.005 0.07 0.03 : synth 0.04 sine 100 vol 0"
        " : synth 0.06 sine 500:1400 fade q 0.005 0.06 0.03 : synth 0.03 sine 100 vol 0"
        " : synth 0.08 sine 300:900 fade q 0.005 0.08 0.04",
        "{1} {wav} pad 0 0.05 gain -n -4"}},
      // Tweezers lift a bit of dirt: a small upward pop.
      {"pick", {"-r 44100 -c 1 -n {wav} synth 0.08 sine 600:1500 fade q 0.002 0.08 0.06 pad 0.005 0.05 gain -n -4"}},
      // The dirt lands on the plate: a bright two-partial clink.
      {"clink", {"-r 44100 -c 1 -n {wav} synth 0.5 sine 2800 synth 0.5 sine mix 4130 fade q 0.001 0.5 0.48 gain -n -5"}},
  };
  return table;
}

// Which effect each sound file is. Every other name is a spoken line.
struct Assignment {
  std::string_view file;
  std::string_view effect;
};

constexpr Assignment kAssignments[] = {
    {"OTHER  BUTTON.mp3", "click"},  {"button tap.mp3", "tap"},        {"PLAY  BUTTON.mp3", "play"},
    {"Partical.mp3", "sparkle"},     {"changes_SHOWER.mp3", "water"},  {"spray.mp3", "spray"},
    {"mortine spray.mp3", "zap"},    {"soap scrub.mp3", "scrub"},      {"sponge.mp3", "sponge"},
    {"towel drag.mp3", "towel"},     {"comb.mp3", "comb"},             {"brush teeth.mp3", "brush"},
    {"neil cutter.mp3", "snip"},     {"shampoo spray.mp3", "bubbles"}, {"dirst pik.mp3", "pick"},
    {"pik put in plate.mp3", "clink"},
};

// ---------------------------------------------------------------------------------------------
// Music: a lead melody, a bass line and a light beat, each rendered note by note as one sox chain
// of exact sample counts, then mixed. All three parts have the same length, so the track loops.

struct Tune {
  std::string_view file;
  double eighth;          // seconds; chosen so that an eighth is a whole number of samples
  std::string_view lead;  // notes "C5", rests ".", ":n" = length in eighths (default 1)
  std::string_view bass;
};

constexpr Tune kTunes[] = {
    // Title screen: a bouncy C major tune.
    {"MAIN SCREEN.mp3", 0.3,
     "C5 E5 G5 E5 C6:2 G5:2  A5 G5 F5 E5 D5:2 G4:2  E5 G5 C6 G5 A5 F5 D5 F5  E5:2 D5 B4 C5:3 .",
     "C3:2 G3:2 C3:2 G3:2  F3:2 C4:2 G3:2 B2:2  C3:2 E3:2 F3:2 A3:2  G2:2 G3:2 C3:4"},
    // Character and level screens: a lighter G major tune.
    {"LEVEL SCREEN.mp3", 0.28,
     "G4 B4 D5 B4 G5:2 D5:2  E5 F#5 G5 E5 D5:4  C5 E5 D5 C5 B4 D5 G4 B4  A4:2 F#4:2 G4:3 .",
     "G2:2 D3:2 G2:2 D3:2  C3:2 G3:2 D3:2 A2:2  C3:2 G3:2 G2:2 D3:2  D3:2 D2:2 G2:4"},
};

// "F#5" -> Hz (A4 = 440). Returns 0 for anything that is not a note.
double note_frequency(std::string_view note) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
  int semitone = kSemitone[note[0] - 'A'];
  std::size_t i = 1;
  if (note[i] == '#') {
    ++semitone;
    ++i;
  } else if (note[i] == 'b') {
    --semitone;
    ++i;
  }
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return 0;
  const int midi = (note[i] - '0' + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Note {
  double hz;  // 0 for a rest
  int eighths;
};

bool parse_notes(std::string_view text, std::vector<Note>& out) {
  for (const std::string& token : split(text)) {
    std::string_view t = token;
    int eighths = 1;
    if (const auto colon = t.find(':'); colon != std::string_view::npos) {
      eighths = std::atoi(std::string(t.substr(colon + 1)).c_str());
      t = t.substr(0, colon);
    }
    const double hz = t == "." ? 0 : note_frequency(t);
    if (eighths <= 0 || (hz == 0 && t != ".")) return false;
    out.push_back({hz, eighths});
  }
  return !out.empty();
}

int total_eighths(const std::vector<Note>& notes) {
  int n = 0;
  for (const Note& note : notes) n += note.eighths;
  return n;
}

std::string samples(double seconds) { return std::to_string(std::lround(seconds * kRate)) + "s"; }

std::string hz_text(double hz) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", hz);
  return buf;
}

// One sox chain per note; `voice` renders a sounding note of `len` seconds.
template <typename Voice>
Command note_chains(const std::string& target, const std::vector<Note>& notes, double eighth, Voice voice) {
  Command cmd = split("sox -V1 -R -r 44100 -c 1 -n");
  cmd.push_back(target);
  bool first = true;
  for (const Note& note : notes) {
    if (!first) cmd.emplace_back(":");
    first = false;
    const double len = note.eighths * eighth;
    if (note.hz == 0) {
      for (auto& a : split("synth " + samples(len) + " sine 100 vol 0")) cmd.push_back(a);
    } else {
      for (auto& a : split(voice(note.hz, len))) cmd.push_back(a);
    }
  }
  return cmd;
}

bool tune_commands(const Tune& tune, std::vector<Command>& out, std::string& error) {
  std::vector<Note> lead, bass;
  if (!parse_notes(tune.lead, lead) || !parse_notes(tune.bass, bass)) {
    error = "unreadable notes in the tune";
    return false;
  }
  const int length = total_eighths(lead);
  if (total_eighths(bass) != length) {
    error = "lead and bass differ in length";
    return false;
  }
  const double e = tune.eighth;
  out.push_back(note_chains("{1}", lead, e, [](double hz, double len) {
    return "synth " + samples(len) + " triangle " + hz_text(hz) + " synth " + samples(len) + " sine mix " +
           hz_text(hz * 2) + " fade q 0.005 " + samples(len) + " " + samples(len * 0.8) + " gain -9";
  }));
  out.push_back(note_chains("{2}", bass, e, [](double hz, double len) {
    return "synth " + samples(len) + " square " + hz_text(hz) + " lowpass 500 fade q 0.01 " + samples(len) + " " +
           samples(len * 0.6) + " gain -12";
  }));
  // The beat: a soft kick on every quarter and a tick on every off-beat eighth.
  std::vector<Note> beat(static_cast<std::size_t>(length), Note{1, 1});
  int index = 0;
  out.push_back(note_chains("{3}", beat, e, [&index](double, double len) {
    const bool kick = index++ % 2 == 0;
    const double hit = kick ? 0.12 : 0.03;
    const std::string sound = kick ? "synth " + samples(hit) + " sine 130:45 fade q 0.002 " + samples(hit) + " " +
                                         samples(0.1) + " gain -8"
                                   : "synth " + samples(hit) + " whitenoise highpass 7000 fade q 0.001 " +
                                         samples(hit) + " " + samples(0.025) + " gain -22";
    return sound + " pad 0 " + std::to_string(std::lround(len * kRate) - std::lround(hit * kRate)) + "s";
  }));
  out.push_back(split("sox -V1 -R -m {1} {2} {3} {wav} gain -n -2"));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Spoken lines: the file name's words, with the pronoun "i" written as a capital.

std::string spoken_text(std::string_view file) {
  std::string text(file);
  if (text.size() > 4) {
    std::string ext = text.substr(text.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".mp3") text.resize(text.size() - 4);
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = i == 0 || text[i - 1] == ' ';
    const bool ends = i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\'';
    if (text[i] == 'i' && starts && ends) text[i] = 'I';
  }
  return text;
}

// The words of a spoken line in a language: its translation, else (English) the file name's words.
std::string line_text(const std::string& file, std::string_view lang) {
  const std::string text = words(lang, file);
  return text == file ? spoken_text(file) : text;
}

std::vector<Command> speech_commands(std::string_view voice) {
  return {
      // A young girl's voice: the female variant raised in pitch, at a child's pace; UTF-8 words.
      split("espeak-ng -b 1 -v " + std::string(voice) + "+f4 -p 78 -s 150 -w {1} -f {txt}"),
      split("sox -V1 -R {1} -r 44100 -c 1 {wav} highpass 90 gain -n -1 pad 0.05 0.15"),
  };
}

// ---------------------------------------------------------------------------------------------

struct Job {
  std::string name;
  std::string file;  // where it goes, relative to the asset folder: the name, or "<lang>/<name>"
  std::string text;  // words to speak, written to {txt}; empty for effects and music
  std::vector<Command> commands;
  std::string hash;
  std::string error;  // set when the recipe itself could not be built
};

// A spoken line is said in `lang` with `voice` into that language's folder; English and every
// effect and tune go to the common folder.
Job make_job(const std::string& name, std::string_view lang = "en", std::string_view voice = "en-us") {
  Job job;
  job.name = name;
  job.file = lang == "en" ? name : std::string(lang) + "/" + name;
  std::string error;
  const Tune* tune = nullptr;
  for (const Tune& t : kTunes)
    if (t.file == name) tune = &t;
  const Effect* effect = nullptr;
  for (const Assignment& a : kAssignments)
    if (a.file == name)
      for (const Effect& e : effects())
        if (e.id == a.effect) effect = &e;

  if (tune) {
    if (!tune_commands(*tune, job.commands, error)) job.error = error;
  } else if (effect) {
    for (std::string_view line : effect->sox_lines) {
      Command cmd = split("sox -V1 -R");
      for (auto& a : split(line)) cmd.push_back(std::move(a));
      job.commands.push_back(std::move(cmd));
    }
  } else {
    job.text = line_text(name, lang);
    job.commands = speech_commands(voice);
  }
  // A synthesised voice loses nothing at half the rate of music and effects, and every language
  // has a set of lines.
  job.commands.push_back(split(job.text.empty() ? "lame --quiet --resample 44.1 -b 128 {wav} {out}"
                                                : "lame --quiet --resample 44.1 -b 64 {wav} {out}"));

  std::string recipe(kRecipeVersion);
  recipe += '\n' + job.text + '\n';
  for (const Command& cmd : job.commands) {
    for (const std::string& a : cmd) recipe += a + '\x1f';
    recipe += '\n';
  }
  job.hash = fnv1a_hex(recipe);
  return job;
}

// Runs one program and waits for it. Its output goes to `log_path`, which is kept for the message
// when it fails.
bool run(const Command& argv, const std::string& log_path, std::string& error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    error = "cannot start " + argv[0] + ": " + std::strerror(rc);
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = "lost " + argv[0] + ": " + std::strerror(errno);
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  std::string output = read_file(log_path);
  if (output.size() > 400) output = output.substr(0, 400) + "...";
  error = argv[0] + (WIFEXITED(status) ? " exited with " + std::to_string(WEXITSTATUS(status))
                                       : " was killed by signal " + std::to_string(WTERMSIG(status)));
  if (!output.empty()) error += ": " + output;
  return false;
}

bool run_job(const Job& job, const fs::path& scratch, std::size_t index, const fs::path& out_dir,
             std::string& error) {
  if (!job.error.empty()) {
    error = job.error;
    return false;
  }
  const std::string base = (scratch / std::to_string(index)).string();
  auto resolve = [&](const std::string& token) -> std::string {
    if (token.size() == 3 && token[0] == '{' && token[2] == '}' && token[1] >= '1' && token[1] <= '8')
      return base + "-" + token[1] + ".wav";
    if (token == "{wav}") return base + ".wav";
    if (token == "{txt}") return base + ".txt";
    if (token == "{out}") return base + ".mp3";
    return token;
  };
  if (!job.text.empty() && !write_file_atomically(resolve("{txt}"), job.text + "\n")) {
    error = "cannot write scratch files under " + scratch.string();
    return false;
  }
  for (const Command& cmd : job.commands) {
    Command argv;
    for (const std::string& a : cmd) argv.push_back(resolve(a));
    if (!run(argv, base + ".log", error)) return false;
  }
  std::error_code ec;
  const fs::path mp3 = resolve("{out}");
  if (fs::file_size(mp3, ec) == 0 || ec) {
    error = "the encoder wrote nothing";
    return false;
  }
  fs::rename(mp3, out_dir / job.file, ec);
  if (ec) {
    error = "cannot move the file into place: " + ec.message();
    return false;
  }
  return true;
}

// Whether the synthesiser has `voice`: it says one word into nowhere.
bool voice_available(std::string_view voice, const fs::path& scratch) {
  std::string error;
  const std::string log = (scratch / ("voice-" + std::string(voice) + ".log")).string();
  return run(split("espeak-ng -q -v " + std::string(voice) + " a"), log, error);
}

}  // namespace

int generate_sounds(const std::vector<std::string>& mp3_names, const std::string& out_dir, bool force) {
  const fs::path out(out_dir);
  const fs::path stamps = out / ".stamps";
  const fs::path scratch = out / (".scratch-sounds-" + std::to_string(getpid()));
  std::error_code ec;
  fs::create_directories(stamps, ec);
  fs::create_directories(scratch, ec);
  if (ec) {
    std::fprintf(stderr, "sounds: cannot create %s: %s\n", scratch.c_str(), ec.message().c_str());
    return static_cast<int>(mp3_names.size());
  }

  std::vector<Job> jobs;
  int failures = 0;
  std::size_t up_to_date = 0;
  std::vector<std::string> lines;  // the spoken lines among the names
  for (const std::string& name : mp3_names) {
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') {
      std::fprintf(stderr, "sounds: refusing the file name \"%s\"\n", name.c_str());
      ++failures;
      continue;
    }
    jobs.push_back(make_job(name));
    if (!jobs.back().text.empty()) lines.push_back(name);
  }
  // Each language speaks the lines it has words for with its own voice; a language whose voice the
  // synthesiser lacks keeps the English lines of the common folder.
  for (const ContentLanguage& lang : content_languages()) {
    const bool voiced = voice_available(lang.voice, scratch);
    if (!voiced)
      std::printf("sounds: note: no speech voice \"%.*s\" for \"%.*s\"; its spoken lines stay English\n",
                  static_cast<int>(lang.voice.size()), lang.voice.data(), static_cast<int>(lang.code.size()),
                  lang.code.data());
    fs::create_directories(out / lang.code, ec);
    fs::create_directories(stamps / lang.code, ec);
    for (const std::string& name : lines) {
      if (voiced && has_own_words(lang.code, name)) {
        jobs.push_back(make_job(name, lang.code, lang.voice));
      } else {
        // A line said in English (no translation, no voice): an older file would hide it.
        fs::remove(out / lang.code / name, ec);
        fs::remove(stamps / lang.code / (name + ".stamp"), ec);
      }
    }
  }
  std::vector<Job> todo;
  for (Job& job : jobs) {
    const fs::path stamp = stamps / (job.file + ".stamp");
    if (!force && fs::exists(out / job.file, ec) && read_file(stamp) == job.hash) {
      ++up_to_date;
      continue;
    }
    todo.push_back(std::move(job));
  }

  std::mutex print_mutex;
  std::atomic<std::size_t> next{0};
  std::atomic<int> failed{0};
  std::size_t done = 0;
  auto worker = [&] {
    for (std::size_t i = next++; i < todo.size(); i = next++) {
      const Job& job = todo[i];
      std::string error;
      bool ok = run_job(job, scratch, i, out, error);
      if (ok && !write_file_atomically(stamps / (job.file + ".stamp"), job.hash)) {
        ok = false;
        error = "cannot write its stamp";
      }
      std::lock_guard<std::mutex> lock(print_mutex);
      ++done;
      if (ok) {
        std::printf("sounds: [%zu/%zu] %s\n", done, todo.size(), job.file.c_str());
        std::fflush(stdout);
      } else {
        ++failed;
        std::fprintf(stderr, "sounds: FAILED %s: %s\n", job.file.c_str(), error.c_str());
      }
    }
  };
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min<std::size_t>(std::min(cores, 16u), todo.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < workers; ++i) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
  fs::remove_all(scratch, ec);

  failures += failed.load();
  std::printf("sounds: %zu made, %zu up to date, %d failed\n", todo.size() - static_cast<std::size_t>(failed.load()),
              up_to_date, failures);
  std::fflush(stdout);
  return failures;
}
