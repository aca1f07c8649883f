// The directives of a transformation BAT: one table of every "REM #..."
// line Jw_cad reads, with its meaning and where that meaning was taken
// from. "jwc check", "jwc run" and the guides' tests read it; nothing else
// keeps a list of directives. docs/directives.md says the same in prose.
#ifndef JWKEYS_BAT_DIRECTIVES_H_
#define JWKEYS_BAT_DIRECTIVES_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace jwkeys {

enum class DirectiveKind {
  kListed,      // #jw
  kListedJww,   // #jww
  kCd,          // #cd
  kFileName,    // #hf
  kSelection,   // #h0 .. #h4 (value: 0..4), maybe with a prompt after it
  kPrompt,      // #hc<text>
  kPaperUnits,  // #hp: the base point of the selected data is asked for
  kTextKinds,   // #ht1..#ht4, #ht10, #ht20, #ht30, #ht40 (value: the number)
  kGroup,       // #g0 #g1 (value)
  kPaperSize,   // #zs
  kScaleBz,     // #bz
  kRepeat,      // #hr
  kChain,       // #h/NAME.BAT (text: NAME.BAT)
  kLayerNames,  // #gn
  kAttrZz,      // #zz
  kAttrZk,      // #zk
  kAttrZw,      // #zw
  kAttrZc,      // #zc
  kPoint,       // #0 .. #99 <prompt> (value: N)
  kPointsMany,  // #2# .. #99# <prompt>: continuous picks (value: N)
  kPointMinus,  // #1- .. #99- <prompt> (value: N)
  kPick,        // #1ln #1ci #1ch ...: the entity nearest a point (value N, text "ln")
  kOption,      // #c<prompt> (text: prompt; prefix: the text after "/_")
  kFile,        // #f<prompt>: a file name asked for
  kOptionAnd,   // #c&&
  kFileAnd,     // #f&&
  kEnd,         // #e
  kMenu,        // #hm TITLE | A | B | (title, items)
  kSection,     // #:N (value N)
  kUnknown,
};

// One row of the table. A name holding "N" stands for a number: "N" for
// #0..#99, "N#" for #2#..#99#, "Nln" for #1ln..#99ln; ":N" for #:1, #:2 ...
struct DirectiveInfo {
  const char* name;  // as written after '#': "jw", "h0", "ht10", "N-", ":N" ...
  DirectiveKind kind;
  int value;           // h0..h4, ht.., g0/g1: the number the name carries; -1 none
  bool takes_text;     // text may follow the name (a prompt, a file name, menu items)
  const char* en;      // meaning, one sentence, English
  const char* ja;      // meaning, Japanese
  const char* source;  // the page the meaning was taken from
  bool open_points;    // the sources leave part of its meaning open (docs say which)
};

// Every row, in the order of docs/directives.md.
std::span<const DirectiveInfo> Directives();

// The first row of kind, or nullptr for kUnknown.
const DirectiveInfo* FindDirective(DirectiveKind kind);

// One directive's text read: what follows '#' up to the end of the line,
// trailing blanks removed ("jww", "h1 道路を選択", "c倍率/_/R0:", ":2").
struct DirectiveText {
  DirectiveKind kind = DirectiveKind::kUnknown;
  int value = -1;
  std::u16string text;    // prompt, chain name, menu text; kPick: the mark "ln"
  std::u16string prompt;  // what Jw_cad shows when it asks (points, picks, options, #hN, #hc)
  std::u16string prefix;  // #c/#f: the text after "/_" when the prompt holds "/_/"
  std::u16string title;   // #hm: the menu's title, the text before the first '|'
  std::vector<std::u16string> items;  // #hm: the menu items, after the first '|'
  // A directive that takes no text with text after it ("hf   ←必須"): the
  // kind is the directive's, trailing holds the text.
  std::u16string trailing;
  // kUnknown: why, in both languages ("#h9: the selection directives are
  // #h0 to #h4"), and the nearest known directive as "#name" when one is near.
  std::string why_en, why_ja;
  std::string nearest;
};
DirectiveText ReadDirective(std::u16string_view after_hash);

}  // namespace jwkeys

#endif  // JWKEYS_BAT_DIRECTIVES_H_
