// The real folder a test works in: a fresh one under the system's temporary
// folder, of its own even when ctest runs the tests of several builds side by
// side, removed with everything in it when the test ends.
#ifndef JWKEYS_PLATFORM_FAKE_TEMP_FOLDER_H_
#define JWKEYS_PLATFORM_FAKE_TEMP_FOLDER_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace jwkeys {

class TempFolder {
 public:
  // Creates the folder; its name starts with the running test's name, so
  // that one left behind by a crash tells whose it was.
  TempFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string stem = std::string("jwkeys-") +
                       (test != nullptr ? test->test_suite_name() : "test") + "." +
                       (test != nullptr ? test->name() : "") + "-";
    // Parameterised tests have a / in their names.
    for (char& c : stem) {
      if (c == '/' || c == '\\') c = '_';
    }
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device random;
    // create_directory is false for a folder that was there already: only a
    // folder this object made is handed out.
    do {
      path_ = base / (stem + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of name inside the folder.
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace jwkeys

#endif  // JWKEYS_PLATFORM_FAKE_TEMP_FOLDER_H_
