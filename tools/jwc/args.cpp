#include "tools/jwc/args.h"

#include <climits>
#include <cstdint>

#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

const OptionSpec* FindSpec(const std::vector<OptionSpec>& specs, const std::string& name) {
  for (const OptionSpec& s : specs) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const OptionSpec* FindShort(const std::vector<OptionSpec>& specs, char16_t letter) {
  for (const OptionSpec& s : specs) {
    if (s.short_name != 0 && s.short_name == letter) return &s;
  }
  return nullptr;
}

}  // namespace

ParsedArgs ParseArgs(const std::vector<std::u16string>& args,
                     const std::vector<OptionSpec>& specs) {
  ParsedArgs parsed;
  bool options_open = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::u16string& word = args[i];
    if (!options_open || word.size() < 2 || (word[0] != u'-' && word != u"/?")) {
      parsed.positional.push_back(word);
      continue;
    }
    if (word == u"--") {
      options_open = false;
      continue;
    }
    if (word == u"-h" || word == u"--help" || word == u"/?") {
      parsed.help = true;
      continue;
    }
    std::string text = ToUtf8(word);
    if (const OptionSpec* spec = FindShort(specs, word[1]); spec != nullptr && word[1] != u'-') {
      // "-jN" is "--jobs=N", "-j N" "--jobs N".
      text = "--" + spec->name + (word.size() > 2 ? "=" + ToUtf8(word.substr(2)) : "");
    }
    if (text.rfind("--", 0) != 0) {
      parsed.error = {"unknown option " + text, text + " というオプションはありません"};
      return parsed;
    }
    std::string name = text.substr(2);
    std::optional<std::u16string> inline_value;
    if (auto eq = name.find('='); eq != std::string::npos) {
      inline_value = FromUtf8(name.substr(eq + 1));
      name.resize(eq);
    }
    const OptionSpec* spec = FindSpec(specs, name);
    if (spec == nullptr) {
      parsed.error = {"unknown option --" + name, "--" + name + " というオプションはありません"};
      return parsed;
    }
    if (!spec->takes_value) {
      if (inline_value) {
        parsed.error = {"option --" + name + " takes no value",
                        "--" + name + " には値を付けません"};
        return parsed;
      }
      parsed.options[name] = u"";
      continue;
    }
    if (inline_value) {
      parsed.options[name] = *inline_value;
    } else if (i + 1 < args.size()) {
      parsed.options[name] = args[++i];
    } else {
      parsed.error = {"option --" + name + " needs a value", "--" + name + " には値が必要です"};
      return parsed;
    }
    parsed.all[name].push_back(parsed.options[name]);
  }
  return parsed;
}

std::optional<std::array<std::int32_t, 8>> ParseOverrides(std::u16string_view text) {
  const auto v = ParseNumbers(text, 8);
  if (!v) return std::nullopt;
  std::array<std::int32_t, 8> values{};
  for (std::size_t k = 0; k < values.size(); ++k) {
    const auto x = WholeIn((*v)[k], INT32_MIN, INT32_MAX);
    if (!x) return std::nullopt;
    values[k] = static_cast<std::int32_t>(*x);
  }
  return values;
}

Message TakeLangOption(std::vector<std::u16string>& args, std::optional<Lang>* lang) {
  Message error;
  for (std::size_t i = 0; i < args.size();) {
    const std::u16string& word = args[i];
    if (word == u"--") break;
    std::size_t taken = 0;
    std::u16string value;
    if (word == u"--lang") {
      taken = i + 1 < args.size() ? 2 : 1;
      if (taken == 2) value = args[i + 1];
    } else if (word.starts_with(u"--lang=")) {
      taken = 1;
      value = word.substr(7);
    } else {
      ++i;
      continue;
    }
    if (value == u"ja") {
      *lang = Lang::kJapanese;
    } else if (value == u"en") {
      *lang = Lang::kEnglish;
    } else if (error.empty()) {
      if (taken == 1 && word == u"--lang") {
        error = {"--lang needs a value: ja or en", "--lang には ja か en を付けます"};
      } else {
        error = {"--lang takes ja or en, not " + Quoted(value),
                 "--lang に付けるのは ja か en です（" + Quoted(value) + " ではありません）"};
      }
    }
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i + taken));
  }
  return error;
}

}  // namespace jwkeys
