/*
 * Turns the paths given into a list of case files without repeats, then loads and runs them, on a
 * pool of threads or on the calling thread. Loading is done in full before the first run, and the
 * loaded cases are split into those that may overlap and those that must not. Pool threads take
 * cases from a common counter and leave each run in the slot of its case. The calling thread alone
 * hands runs on, and starts the second group only when the pool has been joined.
 */
#include "tools/jwc/test_suite.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace jwkeys {

namespace {

namespace fs = std::filesystem;

bool Skipped(const fs::path& folder) {
  const std::u16string name = folder.filename().u16string();
  return !name.empty() && (name[0] == u'_' || name[0] == u'.') && name != u"." && name != u"..";
}

void Search(const fs::path& folder, std::vector<std::u16string>& found) {
  std::error_code ec;
  std::vector<std::u16string> here;
  // An error on opening or stepping ends the search and keeps what was found so far.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (it->is_directory(type_ec)) {
      // Asked only of folders met inside, so a "_fails" given as the path itself is searched.
      if (Skipped(it->path())) it.disable_recursion_pending();
      continue;
    }
    const std::u16string name = it->path().filename().u16string();
    if (name.ends_with(kCaseExtension) && it->is_regular_file(type_ec)) {
      here.push_back(fs::path(it->path()).make_preferred().u16string());
    }
  }
  std::sort(here.begin(), here.end());
  found.insert(found.end(), here.begin(), here.end());
}

}  // namespace

std::vector<std::u16string> FindCases(const std::vector<std::u16string>& paths,
                                      std::vector<std::u16string>* missing) {
  std::vector<std::u16string> found;
  for (const std::u16string& path : paths) {
    std::error_code ec;
    const fs::path p(path);
    if (fs::is_directory(p, ec)) {
      Search(p, found);
    } else if (fs::exists(p, ec)) {
      found.push_back(path);
    } else {
      missing->push_back(path);
    }
  }
  // Each once, the first place it was found.
  std::vector<std::u16string> unique;
  // Keyed by the resolved path: with "t" and then "t/a.jwtest" given, the second is dropped and
  // the spelling from the search of "t" stays.
  std::set<fs::path> seen;
  for (const std::u16string& f : found) {
    std::error_code ec;
    fs::path key = fs::weakly_canonical(fs::path(f), ec);
    if (ec) key = fs::path(f);
    if (seen.insert(key).second) unique.push_back(f);
  }
  return unique;
}

std::vector<CaseRun> RunSuite(
    const std::vector<std::u16string>& cases, const SuiteOptions& options, Platform& system,
    const RunnerFactory& make_runner,
    const std::function<void(const LoadedCase&, const CaseRun&)>& on_done) {
  std::vector<LoadedCase> loaded;
  for (const std::u16string& c : cases) loaded.push_back(LoadCase(c, system));
  // The order they run in: those side by side first, then those alone.
  std::vector<std::size_t> shared, alone;
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    // A case that could not be read counts as shared; ok() comes first because test is looked at
    // only after a good read.
    const bool keys = loaded[i].read.ok() && loaded[i].read.test.keys.has_value();
    (keys ? alone : shared).push_back(i);
  }
  // Sized before any thread starts, so slots never move; an empty one means not run yet.
  std::vector<std::optional<CaseRun>> runs(loaded.size());
  std::mutex mutex;
  std::condition_variable ready;
  std::size_t next = 0;  // of shared, under mutex
  auto worker = [&] {
    std::unique_ptr<BatRunner> runner = make_runner();
    for (;;) {
      std::size_t index;
      {
        std::lock_guard lock(mutex);
        if (next == shared.size()) return;
        index = shared[next++];
      }
      CaseRun run = RunCase(loaded[index], options.settings, system, *runner, options.all_lists);
      {
        std::lock_guard lock(mutex);
        runs[index] = std::move(run);
      }
      ready.notify_all();
    }
  };
  // jobs of 0 or less counts as 1, and no thread is started without a case for it: jobs 3 with 2
  // shared cases gives 2.
  const std::size_t threads =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(options.jobs, 1)), shared.size());
  std::vector<std::thread> pool;
  if (threads > 1) {
    for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
    // Each run handed on as soon as it and those before it are done.
    for (std::size_t index : shared) {
      std::unique_lock lock(mutex);
      // Any finished run wakes this, so the slot itself is checked: if case 1 ends before case 0,
      // it waits its turn.
      ready.wait(lock, [&] { return runs[index].has_value(); });
      // A filled slot is not written again, so on_done can read it unlocked while workers store
      // theirs.
      lock.unlock();
      on_done(loaded[index], *runs[index]);
    }
    for (std::thread& t : pool) t.join();
  }
  // The calling thread's runs share one runner, and so one stand-in window.
  std::unique_ptr<BatRunner> runner;
  if (threads <= 1 && !shared.empty()) {
    runner = make_runner();
    for (std::size_t index : shared) {
      runs[index] = RunCase(loaded[index], options.settings, system, *runner, options.all_lists);
      on_done(loaded[index], *runs[index]);
    }
  }
  if (!alone.empty()) {
    // Empty here after a pool, or when no case was shared.
    if (!runner) runner = make_runner();
    for (std::size_t index : alone) {
      runs[index] = RunCase(loaded[index], options.settings, system, *runner, options.all_lists);
      on_done(loaded[index], *runs[index]);
    }
  }
  std::vector<CaseRun> result;
  // Each index went into exactly one of shared and alone, so every slot is filled by now.
  for (std::optional<CaseRun>& r : runs) result.push_back(std::move(*r));
  return result;
}

}  // namespace jwkeys
