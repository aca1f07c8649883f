// The keys a character without a key name must not press. A character's
// fallback code is its low byte, so any character may name any key: "_"
// (95) is Sleep, "[" (91) the left Windows key, "ン" (U+30F3) the IME's
// half-width/full-width key. Codes from Microsoft's table of virtual-key
// codes (and, for 0xF0 to 0xFD, the Japanese IME's keys in ime.h). Codes not
// here stay as they are: letters, digits, the keys of a Jw_cad window (Page
// Up for "!", the keypad), and codes that Windows leaves reserved or to the
// keyboard's maker, which press nothing of the system's.
#include <cstdint>

#include "keys/keys.h"

namespace jwkeys {
namespace {

constexpr RefusedKey kRefusedKeys[] = {
    {0x01, 0x02, "a mouse button", "マウスのボタン"},
    {0x03, 0x03, "Break (Ctrl+Break)", "Break（Ctrl+Break）"},
    {0x04, 0x06, "a mouse button", "マウスのボタン"},
    // Reached by a name ("^", "@", "~", {SHIFT}) they are what the script
    // means; reached by a character they would stay unbalanced modifiers.
    {0x10, 0x12, "Shift, Ctrl or Alt", "Shift・Ctrl・Alt キー"},
    {0x13, 0x13, "Pause", "Pause キー"},
    {0x14, 0x14, "Caps Lock", "Caps Lock キー"},
    // Kana/Hangul, IME on, Junja, Final, Kanji/Hanja, IME off.
    {0x15, 0x1A, "an IME key (Kana, Kanji, IME on/off)", "IME のキー（かな、漢字、IME オン/オフ）"},
    // Convert, NonConvert, Accept, ModeChange.
    {0x1C, 0x1F, "an IME key (Convert, NonConvert)", "IME のキー（変換、無変換）"},
    // A screenshot replaces the clipboard, the text of {X...} too.
    {0x2C, 0x2C, "Print Screen", "PrintScreen キー"},
    {0x5B, 0x5C, "a Windows key", "Windows キー"},
    {0x5D, 0x5D, "the Applications key", "アプリケーションキー"},
    {0x5F, 0x5F, "Sleep", "スリープキー"},
    {0x90, 0x90, "Num Lock", "NumLock キー"},
    {0x91, 0x91, "Scroll Lock", "ScrollLock キー"},
    {0xA0, 0xA5, "a left or right Shift, Ctrl or Alt", "左右の Shift・Ctrl・Alt キー"},
    {0xA6, 0xAC, "a browser key", "ブラウザーのキー"},
    {0xAD, 0xAF, "a volume key", "音量のキー"},
    {0xB0, 0xB3, "a media key", "メディアのキー"},
    {0xB4, 0xB7, "a key that starts a program", "プログラムを起動するキー"},
    {0xE5, 0xE5, "the IME's Process key", "IME の処理キー"},
    // Types any Unicode character its scan code names.
    {0xE7, 0xE7, "Packet (Unicode input)", "Packet（文字の入力）"},
    // Alphanumeric, Katakana, Hiragana, half-/full-width, Roman... and the
    // IME's word-registration and settings dialogs (0xF6 to 0xFD also carry
    // the old terminal names Attn, CrSel, ExSel, Erase EOF, Play, Zoom).
    {0xF0, 0xFD, "a key of the Japanese IME (英数, かな, 半角/全角)",
     "日本語 IME のキー（英数、かな、半角/全角など）"},
};

}  // namespace

const RefusedKey* RefusedFallbackKey(std::uint8_t code) {
  for (const RefusedKey& key : kRefusedKeys) {
    if (code >= key.first && code <= key.last) return &key;
  }
  return nullptr;
}

}  // namespace jwkeys
