#include "tools/jwc/args.h"

#include <charconv>

#include "myfunc/myfunc.h"

namespace jwkeys {

namespace {

const OptionSpec* FindSpec(const std::vector<OptionSpec>& specs, const std::string& name) {
  for (const OptionSpec& s : specs) {
    if (s.name == name) return &s;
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

std::optional<std::int32_t> ParseStrictInt(std::u16string_view text) {
  std::string ascii;
  for (char16_t c : text) {
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  std::string_view digits = ascii;
  if (!digits.empty() && digits[0] == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits[0] == '-') return std::nullopt;
  }
  if (digits.empty()) return std::nullopt;
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<std::array<std::int32_t, 8>> ParseOverrides(std::u16string_view text) {
  std::array<std::int32_t, 8> values{};
  std::size_t start = 0;
  for (std::size_t k = 0; k < values.size(); ++k) {
    std::size_t comma = text.find(u',', start);
    bool last = k + 1 == values.size();
    if (last != (comma == std::u16string_view::npos)) return std::nullopt;
    std::u16string_view piece =
        text.substr(start, last ? std::u16string_view::npos : comma - start);
    auto v = ParseStrictInt(piece);
    if (!v) return std::nullopt;
    values[k] = *v;
    start = comma + 1;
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
