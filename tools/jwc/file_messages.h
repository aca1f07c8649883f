// The one way jwc says that a file cannot be read or written: the path and
// why, in both languages, the reason in the system's own words when the
// platform can tell it.
#ifndef JWKEYS_TOOLS_JWC_FILE_MESSAGES_H_
#define JWKEYS_TOOLS_JWC_FILE_MESSAGES_H_

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "tools/jwc/output.h"

namespace jwkeys {

// 'cannot read "PATH": WHY' and '"PATH" を読めません（WHY）', WHY being that the
// name is empty, that it is a folder, that there is no such file, or else
// platform.LastFileError() (a general reason when that is empty). Call it
// right after the read that failed.
Message CannotRead(Platform& platform, const std::u16string& path);

// 'cannot write "PATH": WHY' and '"PATH" に書けません（WHY）', WHY being that
// the name is empty, that it is a folder, or else platform.LastFileError()
// (a general reason when that is empty).
Message CannotWrite(const Platform& platform, const std::u16string& path);

// The same sentences with the reason given (from a library that tells its
// own, such as std::error_code's message).
Message CannotRead(std::u16string_view path, std::string_view why);
Message CannotWrite(std::u16string_view path, std::string_view why);

// '"PATH" is not an exchange file ...': a file read as a drawing that is
// none (a picture, a .jww), refused by every command that reads one.
Message NotExchangeFile(std::u16string_view path);

}  // namespace jwkeys

#endif  // JWKEYS_TOOLS_JWC_FILE_MESSAGES_H_
