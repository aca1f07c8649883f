/*
 * Derives paths beside the executable and keeps the window position as two text lines. ReadDatFile
 * and WriteDatFile share the line order, left before top, so a change to one needs the same change
 * in the other.
 */
#include "app/dat_file.h"

#include <string>
#include <vector>

#include "jwwgaibu/text_file.h"
#include "myfunc/myfunc.h"

namespace jwkeys {

std::u16string FolderOf(const std::u16string& path) {
  const std::size_t cut = path.find_last_of(u"\\:");
  return cut == std::u16string::npos ? std::u16string() : path.substr(0, cut + 1);
}

std::u16string DatFilePathFor(const std::u16string& executable_path) {
  // Finds whichever of the three comes last: in C:\my.dir\send that is a backslash, so the dot in
  // the folder name does not count as an extension.
  const std::size_t dot = executable_path.find_last_of(u".\\:");
  if (dot == std::u16string::npos || executable_path[dot] != u'.') {
    return executable_path + u".dat";
  }
  return executable_path.substr(0, dot) + u".dat";
}

WindowPosition ReadDatFile(Platform& platform, const std::u16string& path) {
  WindowPosition position;
  if (!FileExistsSafe(platform, path)) return position;
  int line_number = 0;
  TextEncoding encoding = TextEncoding::kAnsi;
  ReadTextFileLines(platform, path, &encoding, [&](std::u16string_view line) {
    if (line_number == 0) position.left = StrToIntZero(line);
    if (line_number == 1) position.top = StrToIntZero(line);
    // Stops at 2, so later lines match neither test and a long file cannot overflow the count.
    if (line_number < 2) ++line_number;
  });
  return position;
}

bool WriteDatFile(Platform& platform, const std::u16string& path, const WindowPosition& position) {
  const std::vector<std::u16string> lines = {IntToText(position.left), IntToText(position.top)};
  return WriteTextFileLines(platform, path, lines);
}

}  // namespace jwkeys
