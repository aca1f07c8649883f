# The end-to-end cases: one function each, setting what run_case.sh reads
# (its defaults are listed there). ARGS is the command line after the
# program's name, exactly as jwkeys.exe receives it.

# Plain, modified and named keys: each group's exact events.
case_keys() {
  ARGS='a^c{ENTER} 0'
  KEYS="d65 u65 u65 d17 d67 u67 u17 u67 d13 u13 u13"
}

# All three modifiers, released in the fixed order; names ignore case.
case_modifiers() {
  ARGS='^@~{F1}x{tab}{esc} 0'
  KEYS="d17 d18 d16 d112 u112 u17 u18 u16 u112 d88 u88 u88 d9 u9 u9 d27 u27 u27"
}

# A quoted script with blanks arrives whole; repeat groups, with modifiers.
case_repeat() {
  ARGS='"{TAB 3}^{TAB 2}" 0'
  KEYS="d9 u9 u9 d9 u9 u9 d9 u9 u9 d17 d9 u9 u17 u9 d17 d9 u9 u17 u9"
}

# {5} waits half a second between the keys around it.
case_pause() {
  ARGS='a{5}b 0'
  KEYS="d65 u65 u65 d66 u66 u66"
  PAUSE_MS="u65 d66 450"
}

# The clipboard escape: the text is pasted with Ctrl+V; a report is asked
# for and written in UTF-8 with its byte-order mark, as the file came.
case_clipboard() {
  ARGS='{X東京}{ENTER} 0 1'
  KEYS="d17 d86 u86 u17 u86 d13 u13 u13"
  PASTE="東京"
  TEMP_AFTER="bom:h#メッセージ送信しました"
}

# The window is chosen by its drawing's name (any case) and "jw_win"
# (exactly), over windows in front of it: another drawing, and the right
# drawing under a title with JW_WIN.
case_drawing_name() {
  TITLE="PLAN.jww - jw_win"
  DRAWING='C:\jww\work\Plan.JWW'
  DECOYS=(--decoy "other.jww - jw_win" --decoy "plan.jww - JW_WIN")
  ARGS='a 0 -1'
  KEYS="d65 u65 u65"
  TEMP_AFTER="bom:h#メッセージ送信しました"
}

# A window editing a block qualifies whatever drawing it belongs to. The
# exchange file is in code page 932 and the report is written back in it.
case_block_edit() {
  TITLE="◆◆◆ブロック図形【部品A】編集中◆◆◆ - jw_win"
  DECOYS=(--decoy "other.jww - jw_win")
  ENCODING=cp932
  ARGS='a 0 1'
  KEYS="d65 u65 u65"
  TEMP_AFTER="cp932:h#メッセージ送信しました"
}

# A Japanese drawing name read from a code-page-932 exchange file.
case_japanese_name() {
  TITLE="図面１.jww - jw_win"
  DRAWING='C:\jww\図面１.jww'
  ENCODING=cp932
  ARGS='a 0 2'
  KEYS="d65 u65 u65"
  TEMP_AFTER="cp932:h#メッセージ送信しました"
}

# Owned and invisible windows with the right title are passed over.
case_owned_hidden() {
  DECOYS=(--owned "plan.jww - jw_win" --hidden "plan.jww - jw_win")
  ARGS='a 0'
  KEYS="d65 u65 u65"
}

# A minimised window is restored before the keys; a maximised one stays so.
case_minimised() {
  SHOW=min
  ARGS='a 0'
  KEYS="d65 u65 u65"
  STATE=normal
}
case_maximised() {
  SHOW=max
  ARGS='a 0'
  KEYS="d65 u65 u65"
  STATE=max
}

# No window of the drawing: nothing is sent, the failure is reported.
case_no_window() {
  TITLE="other.jww - jw_win"
  ENCODING=cp932
  ARGS='a 0 1'
  TEMP_AFTER="cp932:h#メッセージ送信出来ませんでした"
}
case_no_window_utf8() {
  TITLE="other.jww - jw_win"
  ARGS='a 0 1'
  TEMP_AFTER="bom:h#メッセージ送信出来ませんでした"
}

# A report flag that is not a number asks for no report.
case_flag_not_number() {
  ARGS='a 0 abc'
  KEYS="d65 u65 u65"
}

# Without arguments nothing is looked for or written, except the position.
case_no_arguments() {
  ARGS=''
}

# The window position is read back and written again in its own form.
case_position_kept() {
  DAT_BEFORE='120\r\n80\r\n'
  ARGS='a 0'
  KEYS="d65 u65 u65"
  DAT_AFTER="120 80"
}
case_position_negative() {
  DAT_BEFORE='\xEF\xBB\xBF-1200\r\n300\r\n'
  ARGS=''
  DAT_AFTER="-1200 300"
}

# An empty quoted first argument is skipped: the next word is the script.
case_empty_first_argument() {
  ARGS='"" a 0 1'
  KEYS="d65 u65 u65"
  TEMP_AFTER="bom:h#メッセージ送信しました"
}

# A clipboard that another program holds ends the run at the error dialog:
# no key, no report, no window-position file; the window stays, minimised,
# until it is closed, and closing it ends the program normally.
case_clipboard_held() {
  HOLD_CLIPBOARD=yes
  ARGS='{X東京}{ENTER} 0 1'
  DIALOG="*lipboard*"
  DAT_AFTER=none
}

# Without an exchange file the drawing is untitled ("無題"); the report then
# goes into a new file in the ANSI code page.
case_untitled() {
  TITLE="無題 - jw_win"
  ENCODING=none
  ARGS='a 0 1'
  KEYS="d65 u65 u65"
  TEMP_AFTER="cp932:h#メッセージ送信しました"
}

# Jw_cad busy: it reads no message until jwkeys.exe (run by its BAT) has
# ended. In front but not answering, it is Jw_cad in front: the keys wait
# in its queue, and the report written meanwhile says they were sent.
case_busy_jww() {
  BUSY=yes
  ARGS='a^s 0 1'
  KEYS="d65 u65 u65 d17 d83 u83 u17 u83"
  TEMP_AFTER="bom:h#メッセージ送信しました"
}

# Another program takes the foreground once the first key group has
# arrived: it receives nothing, the script ends there, and the report says
# not sent. (The pause leaves it five seconds to take the foreground.)
case_other_program_in_front() {
  INTRUDER=3
  ARGS='a{50}b 0 1'
  KEYS="d65 u65 u65"
  TEMP_AFTER="bom:h#メッセージ送信出来ませんでした"
}

# A dialog of Jw_cad's own, opened by the first key group, holds the
# foreground: the rest of the script goes to it, and all of it was sent.
# (The pause leaves the stand-in four seconds to open it.)
case_jww_dialog_in_front() {
  DIALOG_AFTER=3
  ARGS='a{40}b 0 1'
  KEYS="d65 u65 u65"
  DIALOG_KEYS="d66 u66 u66"
  TEMP_AFTER="bom:h#メッセージ送信しました"
}

# Two Jw_cad windows with one title (two untitled drawings): the one whose
# process ran jwkeys.exe gets every key, though the other stands in front.
case_same_title() {
  TITLE="無題 - jw_win"
  ENCODING=none
  SAME_TITLE=yes
  ARGS='a^s{ENTER} 0 1'
  KEYS="d65 u65 u65 d17 d83 u83 u17 u83 d13 u13 u13"
  TEMP_AFTER="cp932:h#メッセージ送信しました"
}

# "_" would press the Sleep key: the script ends before it, having sent the
# group before it, and the report says not sent.
case_refused_character() {
  ARGS='a_b 0 1'
  KEYS="d65 u65 u65"
  TEMP_AFTER="bom:h#メッセージ送信出来ませんでした"
}
