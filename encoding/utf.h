// UTF-8 <-> UTF-16 at the edges: the console, file names on POSIX, UTF-8
// files. At the bottom of the layers, below the platform seam, whose sides
// use it too.
#ifndef JWKEYS_ENCODING_UTF_H_
#define JWKEYS_ENCODING_UTF_H_

#include <string>
#include <string_view>

namespace jwkeys {

std::string ToUtf8(std::u16string_view s);    // lone surrogates become U+FFFD
std::u16string FromUtf8(std::string_view s);  // bad sequences become U+FFFD

}  // namespace jwkeys

#endif  // JWKEYS_ENCODING_UTF_H_
