// TJGdata: the drawing model of one Jw_cad external transformation.
//
// Each section of the class below names the source file that defines it.
//
// It reads the exchange file JWC_TEMP.TXT into records and arrays, writes the
// command lines Jw_cad reads back into an output buffer, lets a program add
// entities, and writes the whole model back out. Nothing reaches the disk
// until SaveTempFile.
//
// Arrays keep the lengths the block rule gives (the first store makes an
// array 1000 entries long, the 1001st 2000, ...); std::vector underneath
// grows geometrically, so storing costs amortised constant time.
#ifndef JWKEYS_JWWGAIBU_JWWGAIBU_H_
#define JWKEYS_JWWGAIBU_JWWGAIBU_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "jwwgaibu/output_lines.h"
#include "jwwgaibu/records.h"
#include "jwwgaibu/text_file.h"
#include "platform/platform.h"

namespace jwkeys {

struct ReadTuning;                  // how a file is read (jwwgaibu/helper_thread.h)
enum class LineRow : std::uint8_t;  // a row of the line table (jwwgaibu/line_table.h)

// Lines of a file that share a first field, none of which the reader took.
struct UnreadCode {
  // The first field as the reader splits the line; "" for lines that begin
  // with a number. Cut after 20 UTF-16 units (a surrogate pair kept whole)
  // and ended with "…" when longer.
  std::u16string code;
  std::int64_t count = 0;
  std::int64_t first_line = 0;  // from 1, every line break counted
};

// What OpenTempFile saw of a file beyond the model. The reader passes over
// a line that no row of its line table takes (an unknown code with other
// than four fields, too few or too many fields for the code, an indicated
// point numbered outside 1 to 99) without a word, as Jw_cad's own tools do;
// this tells an author which lines those were. Lines without a field and
// "hq" (which Jw_cad writes first) are not counted.
struct ReadReport {
  bool file_line = false;   // a "file=" line came, empty or not
  std::int64_t unread = 0;  // lines no row took, in all
  // By first field, in the order each first came; at most 50 first fields
  // are told apart, the lines of further ones are counted in other_codes.
  std::vector<UnreadCode> by_code;
  std::int64_t other_codes = 0;
};

// The nine characters "<ＭＳ ゴシック>", the default font.
extern const char16_t kDefaultFont[];

class TJGdata {
 public:
  // --- Life (model.cpp) ------------------------------------------------------
  // Create: runs DataInit. The platform serves the file, code-page and Esc
  // key operations and must outlive the object.
  explicit TJGdata(Platform& platform);
  // Destroy: runs DataFree.
  virtual ~TJGdata();
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // --- Model (model.cpp) -----------------------------------------------------
  // Sets every field to its initial value (RGB keeps its values) and releases
  // the storage of the entity arrays, EntNo, t_Mem and t_PLine.
  void DataInit();
  // Releases the storage of every dynamic array; counts keep their values.
  // Afterwards only DataInit and destruction are allowed.
  void DataFree();
  // a1 := a2, all seven fields.
  static void CopyEntAttr(TJwwEntAttr& a1, TJwwEntAttr a2);

  // --- Reading (open_temp_file.cpp; the file's lines come through ----------
  // --- line_runs.cpp, text_file.cpp, read_ahead.cpp, sized by first_look.cpp;
  // --- the line table in line_table.cpp, what its rows store in reader.cpp) -
  // Adds the lines of the exchange file fn to the model, reading the file a
  // piece at a time. True when the file was read; a missing or unreadable
  // file leaves the model as it was. (A file that can be read once but fails
  // when it is read a second time, right after, gives false with the lines
  // read until then added.) A file of 1 MiB and more, not UTF-16, is read
  // with two helper threads: one shares the first look that sizes the
  // storage, one reads and splits the file ahead of the storing, which stays
  // on the calling thread. The call returns when they have ended. When a
  // thread cannot be started, the calling thread does its work, with the
  // same result. The lines no row of the line table took are told by
  // LastRead.
  bool OpenTempFile(const std::u16string& fn);
  // The same for an exchange file held in memory: adds the lines of bytes as
  // OpenTempFile adds those of a file holding them (the encoding by the
  // byte-order mark, MojiCode, FileEncoding and LastRead alike). Reads
  // nothing from the disk; bytes are not kept after the call. Always true:
  // bytes in memory are read to their end.
  bool ReadTempBytes(std::string_view bytes);
  // Adds lines handed as text, each without its line break, as OpenTempFile
  // adds those of the UTF-8 file WriteTextFileLines would write of them (with
  // the byte-order mark, so MojiCode becomes true). A CR or LF inside a line
  // breaks it there, as in such a file.
  bool ReadTempLines(std::span<const std::u16string> lines);
  // What the last OpenTempFile saw beyond the model: whether a "file=" line
  // came, and the lines no row took, counted in the same pass. Empty before
  // any call and after DataInit; each call starts it afresh.
  const ReadReport& LastRead() const { return last_read_; }
  // Whether OpenTempFile takes the line (without its line break): true when
  // a row of the line table stores a setting, changes the attribute state
  // or stores an entity from it; false for a line no row takes and for one
  // without a field. Only the line decides, never the model's state.
  static bool TakesLine(std::u16string_view line);

  // --- Command output: the buffer and the file writer (output_buffer.cpp), ---
  // --- the attribute commands S_Init .. S_Attr (attribute_commands.cpp) ------
  // Appends s as one line: each CR LF pair, lone CR, lone LF and NUL in it
  // becomes one blank, so that no text, font, name or comment can add a
  // command line of its own or cut the file short.
  void SendMem(const std::u16string& s);
  // Room for about `bytes` bytes of command lines, taken at once before a
  // large output (a re-output of a file takes about the file's size): the
  // lines then never move, and the platform may back the room with large
  // pages before it is filled.
  void ReserveOutput(std::size_t bytes);
  void StopJwwGaibu();
  void S_Init();
  void S_Comment(const std::u16string& s);
  void S_Area();
  void S_LGrp(Integer lgrp);
  void S_Lay(Integer lay);
  void S_Col(Integer col, Integer mode);
  void S_Ltp(Integer ltp, Integer mode);
  void S_Wid(Integer wid);
  void S_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode);
  void S_Mbs(Integer mbs);
  void S_Font(const std::u16string& fnt);
  void S_PCol(Integer col, Integer mode);
  void S_SCol(Integer col);
  void S_SColRGB(Integer r, Integer g, Integer b);
  void S_Attr(Integer att);
  void S_Attr(bool f1, bool f2, bool f3, bool f4, bool f5);
  void S_Attr(Integer f1, Integer f2, Integer f3, Integer f4, Integer f5);
  // The settings lines Jw_cad writes before the entities, from the model's
  // values, each read back to the same value (setting_lines.cpp). "hk"
  // (Jikukaku), "hs" (LGrpScale), with paper_size "hzs" (ZumenXsize,
  // ZumenYsize), then "hcw", "hch", "hcd", "hcc" (Mojisyu 1..10); numbers in
  // the file's form (FloatToFileText).
  void SendScaleLines(bool paper_size);
  // The same lines one at a time, for a file that holds only some of them:
  // "hk", "hs", "hzs" and the four text-size lines.
  void SendAxisAngleLine();
  void SendGroupScalesLine();
  void SendPaperSizeLine();
  void SendTextSizeLines();
  // For each group 0..F "lgG SS" (its state in LGrpStat, two digits at
  // least) and "lgn" with its name, each followed by its layers' "lyL SS"
  // and "lyn" lines (LayStat, LayName); a state or name the model lacks is 0
  // or empty. The lines move none of the attribute state S_LGrp and S_Lay
  // keep.
  void SendLayerLines();
  // Writes t_Mem (or the single line "hq") to fn, CR LF after every line:
  // UTF-8 with byte-order mark when MojiCode, else the ANSI code page. On any
  // failure the file is deleted. True when the file was written.
  bool SaveTempFile(const std::u16string& fn);

  // --- Entity commands (entity_commands.cpp) ---------------------------------
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_PLine();
  void S_PLineReset();
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, Integer cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(Integer no, double x1, double y1, double x2, double y2, const std::u16string& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                Integer cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                Integer cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // --- Adding to the model: attribute setters and entity adders --------------
  // --- (add_to_model.cpp) ----------------------------------------------------
  void A_LGrp(Integer lgrp);
  void A_Lay(Integer lay);
  void A_Col(Integer col, Integer mode);
  void A_Ltp(Integer ltp, Integer mode);
  void A_Wid(Integer wid);
  void A_Mjs(Integer mjs, double mw, double mh, double md, Integer col, Integer mode);
  void A_Mbs(Integer mbs);
  void A_Font(const std::u16string& fnt);
  void A_PCol(Integer col, Integer mode);
  void A_SCol(Integer col);
  void A_SColRGB(Integer r, Integer g, Integer b);
  void A_Attr(Integer att);

  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
             double ah, double aka);
  void A_Text(Integer ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Text(const TJwwEntAttr& at, Integer ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Ten(double ax, double ay);
  void A_Ten(const TJwwEntAttr& at, double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, Integer acod);
  void A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, Integer acod);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
             double ty1, double tx2, double ty2, const std::u16string& m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  void A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                Integer acod);
  void A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, Integer acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                Integer acod);
  void A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, Integer acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);

  // --- Bulk re-output (entall.cpp) -------------------------------------------
  // Writes every entity in EntNo order with the eight overrides (layer group,
  // layer, colour, line type, width, text colour, Mbs, RGB solid colour).
  void S_EntAll(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6, Integer a7,
                Integer a8);
  // S_EntAll with no override (-1 for all eight): every entity as the model
  // stores it, as Jw_cad writes a selection into the transformation's file.
  void S_EntAllAsStored();
  // The same, with the pieces of each curve written as one framed polyline.
  void S_EntAllp(Integer a1, Integer a2, Integer a3, Integer a4, Integer a5, Integer a6, Integer a7,
                 Integer a8);

  // --- Entity walk (this header, below the class) ----------------------------
  // Calls f(kind, record) with the entity en refers to as its typed record:
  // TJwwEntLine, TJwwEntCircle, TJwwEntArc, TJwwEntText, TJwwEntPnt,
  // TJwwEntMark, TJwwEntDim, TJwwEntBlk, TJwwEntSld2, TJwwEntSld3,
  // TJwwEntSld4, TJwwEntSldC ("sc" and "se") or TJwwEntSldD ("so" and "sg");
  // kind (an EntKind) tells the solids that share a record apart. Nothing
  // is called for a kind outside 1..15 or an index outside the first count
  // entries of the kind's array (never past the array's end). True when f
  // was called.
  template <typename F>
  bool VisitEntity(const TJwwEntNo& en, F&& f) const {
    return VisitEntityOf(*this, en, f);
  }
  template <typename F>
  bool VisitEntity(const TJwwEntNo& en, F&& f) {
    return VisitEntityOf(*this, en, f);
  }
  // The record en refers to when VisitEntity would hand over a T, else null.
  template <typename T>
  const T* Record(const TJwwEntNo& en) const {
    const T* out = nullptr;
    VisitEntity(en, [&out](EntKind, const auto& record) {
      if constexpr (std::is_same_v<std::decay_t<decltype(record)>, T>) out = &record;
    });
    return out;
  }
  // How many entries of the order list are in use: EntN, but never past the
  // list's end and never below 0 (a program may leave other values).
  std::size_t EntryCount() const {
    return EntN <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(EntN), EntNo.size());
  }
  // Calls f(entry) for EntNo entries 0 .. EntryCount() - 1 in order, also
  // for those that refer to no entity (for programs that count or keep
  // entries as they are).
  template <typename F>
  void ForEachEntry(F&& f) const {
    const std::size_t n = EntryCount();
    for (std::size_t i = 0; i < n; ++i) f(EntNo[i]);
  }
  // VisitEntity for EntNo entries 0 .. EntryCount() - 1, in order: every
  // valid entity of the model once.
  template <typename F>
  void ForEachEntity(F&& f) const {
    const std::size_t n = EntryCount();
    for (std::size_t i = 0; i < n; ++i) VisitEntityOf(*this, EntNo[i], f);
  }
  template <typename F>
  void ForEachEntity(F&& f) {
    const std::size_t n = EntryCount();
    for (std::size_t i = 0; i < n; ++i) VisitEntityOf(*this, EntNo[i], f);
  }

 private:
  friend struct TJGdataAccess;  // tests and tools that look at the w_ state

  // The reading behind OpenTempFile and ReadTempBytes, of what open opens
  // (once for the first look, again for the lines).
  bool ReadExchange(const std::function<std::unique_ptr<FileReader>()>& open);

  // --- State (set in model.cpp, moved by every part) -------------------------

  // Attribute state shared by reading, writing and collecting.
  bool w_FlgLGrp = true, w_FlgLay = true, w_FlgCol = true, w_FlgLtp = true, w_FlgWid = true,
       w_FlgMjs = true, w_FlgMbs = true, w_FlgFont = true, w_FlgPCol = true, w_FlgSCol = true;
  Integer w_IPNo = 0;
  Integer w_LGrp = 0;
  Integer w_Lay = 0;
  Integer w_Col = 1;
  Integer w_Ltp = 1;
  Integer w_Wid = 0;
  Integer w_Mjs = 1;
  double w_MjsW = 2.0;
  double w_MjsH = 2.0;
  double w_MjsD = 0.0;
  Integer w_MjsC = 1;
  Integer w_Mbs = 0;
  std::u16string w_Font;
  Integer w_Attr = 0;
  Integer w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  Integer w_PtCol = 1;
  Integer w_SlCol = 0;

 public:
  bool MojiCode = false;  // the file was UTF-8 with a byte-order mark
  // The encoding of the file OpenTempFile read last, as its byte-order mark
  // gives it (beyond MojiCode it tells UTF-16 apart); kAnsi before any.
  TextEncoding FileEncoding = TextEncoding::kAnsi;
  double Jikukaku = 0.0;               // axis angle ("hk")
  std::u16string ZumenFile;            // drawing file ("file=")
  std::array<double, 16> LGrpScale{};  // "hs"
  double ZumenXsize = 1189.0;
  double ZumenYsize = 841.0;
  std::array<TJwwMojisyu, 11> Mojisyu{};                  // text kinds 1..10; entry 0 unused
  std::array<Integer, 357> RGB{};                         // "hrgb" values 1..356; entry 0 unused
  bool Zusun = false;                                     // a "bz" line was read
  double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;  // "hn"
  Integer CurLGrp = 0, CurLay = 0, CurCol = 1, CurLtp = 1, CurWid = 0;
  Integer CurMjs = 1;
  double CurMjsW = 2.0, CurMjsH = 2.0, CurMjsD = 0.0;
  Integer CurMjsC = 1;
  std::u16string CurFont;
  std::vector<TJwwIndPoint> IPoints;  // entry k for point number k
  Integer IPointN = 0;
  bool WidF = false;                     // an "lw" line was read
  std::vector<Integer> LGrpStat;         // 16
  std::vector<std::u16string> LGrpName;  // 16
  std::vector<Integer> LayStat;          // 256, index group*16 + layer
  std::vector<std::u16string> LayName;   // 256

  Integer EntN = 0;
  std::vector<TJwwEntNo> EntNo;
  Integer EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;  // the pending dimension line
  Integer EntCircN = 0;
  std::vector<TJwwEntCircle> EntCirc;
  Integer EntArcN = 0;
  std::vector<TJwwEntArc> EntArc;
  Integer EntTextN = 0;
  std::vector<TJwwEntText> EntText;
  Integer EntPntN = 0;
  std::vector<TJwwEntPnt> EntPnt;
  Integer EntMarkN = 0;
  std::vector<TJwwEntMark> EntMark;
  Integer EntDimN = 0;
  std::vector<TJwwEntDim> EntDim;
  Integer EntBlkN = 0;
  std::vector<TJwwEntBlk> EntBlk;
  Integer EntSld2N = 0;
  std::vector<TJwwEntSld2> EntSld2;
  Integer EntSld3N = 0;
  std::vector<TJwwEntSld3> EntSld3;
  Integer EntSld4N = 0;
  std::vector<TJwwEntSld4> EntSld4;
  Integer EntSldCN = 0;
  std::vector<TJwwEntSldC> EntSldC;
  Integer EntSldEN = 0;
  std::vector<TJwwEntSldC> EntSldE;
  Integer EntSldON = 0;
  std::vector<TJwwEntSldD> EntSldO;
  Integer EntSldGN = 0;
  std::vector<TJwwEntSldD> EntSldG;

  Integer t_MemN = 0;
  // Entries read as texts (t_Mem[i], iteration, size() by the block rule);
  // lines are added through SendMem and the S_ commands only.
  OutputLines t_Mem;
  Integer t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;

  Integer aCol = 0;   // RGB of the colour last set by an A_ setter
  Integer aSCol = 0;  // RGB of the solid colour last set by an A_ setter

 private:
  // --- The walk's one body (this header) -------------------------------------
  template <typename Self, typename F>
  static bool VisitEntityOf(Self& jg, const TJwwEntNo& en, F& f);

  // --- Storing (model.cpp; StoreEntity in this header) -----------------------
  // Appends (kind, index) to EntNo, unchecked.
  void AddEntNo(Integer kind, Integer index);
  // Stores a new entity of the kind in array: its EntNo entry, the block
  // rule, and the attribute state in force. Returns the new record.
  template <typename T>
  T& StoreEntity(Integer kind, Integer& count, std::vector<T>& array);
  // att := the attribute state in force.
  void MakeEntAttr(TJwwEntAttr& att) const;

  // --- Values the attribute commands and setters share (attribute_commands.cpp)
  Integer ConvCol(Integer col) const;
  Integer ConvLtp(Integer ltp) const;
  // What S_Wid and A_Wid keep: -1 is the current width, anything outside
  // 0..30000 is 0.
  Integer ResolveWid(Integer wid) const;
  // What S_Mjs and A_Mjs settle on: the colour converted in mode 1; a text
  // kind outside 0..10 is the current one, with the current sizes and colour
  // when that is 0.
  void ResolveMjs(Integer& mjs, double& mw, double& mh, double& md, Integer& col,
                  Integer mode) const;

  // --- Building lines in t_Mem (output_buffer.cpp) ---------------------------
  // SendMem's count and block rule, then starts entry t_MemN - 1 as a new
  // line; the caller appends to t_Mem and ends the line.
  void NextLine();
  // Starts the next line with code and the numbers in the file's form, one
  // blank before each unless code is empty or ends with one; SendNumberLine
  // ends it there, EndWithInteger after a blank and v, EndWithText after a
  // blank, a double quote and the text.
  void BeginNumberLine(std::string_view code, std::initializer_list<double> numbers);
  void SendNumberLine(std::string_view code, std::initializer_list<double> numbers);
  void EndWithInteger(Integer v);
  void EndWithText(const std::u16string& text);

  // --- Reader internals (reader.cpp; LineFields in line_fields.cpp, the ----
  // --- line table in line_table.cpp) ----------------------------------------
  // Splits line into fields and acts on them.
  void ReadTempLine(const std::u16string& line);
  // The fields of one line; reused from line to line while a file is read.
  struct LineFields;
  // Acts on the fields of one line by the row of the line table that takes
  // it; returns that row.
  LineRow ReadFields(const LineFields& fields);
  // What the rows store: settings and names; attributes, polylines and
  // indicated points; entities with a code. Last, a line of four fields is a
  // line of four numbers.
  void ReadSettingLine(LineRow row, const LineFields& f);
  void ReadAttributeLine(LineRow row, const LineFields& f);
  void ReadEntityLine(LineRow row, const LineFields& f);
  void ReadFourNumbers(double x1, double y1, double x2, double y2);
  void ReadSolidCorners(const LineFields& f);
  // Fills a text record of the given text code from the attribute state and
  // fields 1 to 5.
  void FillText(TJwwEntText& t, Integer code, const LineFields& f) const;
  // Piece sizes and thread use of OpenTempFile; null for the library's own.
  const ReadTuning* read_tuning_ = nullptr;
  ReadReport last_read_;
  // On: the entity arrays and EntNo are cut to their counts and each store
  // appends one entry, for a read whose room the first look reserved. Off:
  // they take the block rule's lengths again, and stores follow it.
  void ExactLengths(bool on);
  bool exact_lengths_ = false;

  // --- Adding to the model (add_to_model.cpp) --------------------------------
  Integer ColToRGB(Integer col) const;
  // Runs add, one plain adder; the entity it stores, if any, takes the
  // attributes at instead of the state's.
  template <typename Add>
  void AddWithAttr(const TJwwEntAttr& at, Add add);
  // Mbs value, text kind, sizes, colour (into t.att.Col) and font of a text
  // about to be stored, from the attribute state (the reader's texts too).
  void FillTextStyle(TJwwEntText& t) const;

  // --- Bulk re-output (entall.cpp) -------------------------------------------
  // The eight overrides of S_EntAll/S_EntAllp, in argument order.
  using EntOverrides = std::array<Integer, 8>;
  // Writes one entity of EntNo (lines as plain lines); kinds without a
  // command and entries outside their array are skipped.
  void WriteEntity(const TJwwEntNo& en, const EntOverrides& a);
  // Writes the record e of the kind with the writer below that fits it.
  template <typename T>
  void WriteRecord(EntKind kind, const T& e, const EntOverrides& a);
  // One writer per kind: layer group and layer (overrides outside 0..15 keep
  // the stored value), the kind's attribute lines (-1 keeps the stored
  // value), the flag lines, then the entity's command for e. rgb is the RGB
  // colour used when col is 10.
  void S_EntLine(const TJwwEntLine& e, Integer lgrp, Integer lay, Integer col, Integer ltp,
                 Integer wid);
  void S_EntCirc(const TJwwEntCircle& e, Integer lgrp, Integer lay, Integer col, Integer ltp,
                 Integer wid);
  void S_EntArc(const TJwwEntArc& e, Integer lgrp, Integer lay, Integer col, Integer ltp,
                Integer wid);
  void S_EntText(const TJwwEntText& e, Integer lgrp, Integer lay, Integer tcol, Integer mbs);
  void S_EntPnt(const TJwwEntPnt& e, Integer lgrp, Integer lay, Integer col, Integer wid);
  void S_EntMark(const TJwwEntMark& e, Integer lgrp, Integer lay, Integer col, Integer wid);
  void S_EntDim(const TJwwEntDim& e, Integer lgrp, Integer lay, Integer col, Integer ltp,
                Integer wid, Integer tcol, Integer mbs);
  void S_EntSld2(const TJwwEntSld2& e, Integer lgrp, Integer lay, Integer col, Integer rgb,
                 Integer wid);
  void S_EntSld3(const TJwwEntSld3& e, Integer lgrp, Integer lay, Integer col, Integer rgb);
  void S_EntSld4(const TJwwEntSld4& e, Integer lgrp, Integer lay, Integer col, Integer rgb);
  void S_EntSldC(const TJwwEntSldC& e, Integer lgrp, Integer lay, Integer col, Integer rgb);
  void S_EntSldD(const TJwwEntSldC& e, Integer lgrp, Integer lay, Integer col, Integer rgb,
                 Integer wid);
  void S_EntSldO(const TJwwEntSldD& e, Integer lgrp, Integer lay, Integer col, Integer rgb);
  void S_EntSldG(const TJwwEntSldD& e, Integer lgrp, Integer lay, Integer col, Integer rgb);

  Platform& platform_;
};

// Raises count by one and applies the block rule to arr: when the new count
// N has N mod 1000 == 1, the length becomes N + 999. Returns the new entry.
template <typename T>
T& GrowForStore(Integer& count, std::vector<T>& arr) {
  ++count;
  if (count % 1000 == 1) arr.resize(static_cast<std::size_t>(count) + 999);
  return arr[static_cast<std::size_t>(count) - 1];
}

template <typename T>
T& TJGdata::StoreEntity(Integer kind, Integer& count, std::vector<T>& array) {
  AddEntNo(kind, count);
  T& entry = exact_lengths_ ? (++count, array.emplace_back()) : GrowForStore(count, array);
  MakeEntAttr(entry.att);
  return entry;
}

template <typename Self, typename F>
bool TJGdata::VisitEntityOf(Self& jg, const TJwwEntNo& en, F& f) {
  const auto kind = static_cast<EntKind>(en.yn);
  auto visit = [&](auto& arr, Integer count) {
    if (en.no < 0 || en.no >= count || static_cast<std::size_t>(en.no) >= arr.size()) {
      return false;
    }
    f(kind, arr[static_cast<std::size_t>(en.no)]);
    return true;
  };
  switch (kind) {
    case kEntLine:
      return visit(jg.EntLine, jg.EntLineN);
    case kEntCircle:
      return visit(jg.EntCirc, jg.EntCircN);
    case kEntArc:
      return visit(jg.EntArc, jg.EntArcN);
    case kEntText:
      return visit(jg.EntText, jg.EntTextN);
    case kEntPoint:
      return visit(jg.EntPnt, jg.EntPntN);
    case kEntMark:
      return visit(jg.EntMark, jg.EntMarkN);
    case kEntDim:
      return visit(jg.EntDim, jg.EntDimN);
    case kEntBlock:
      return visit(jg.EntBlk, jg.EntBlkN);
    case kEntSolid2:
      return visit(jg.EntSld2, jg.EntSld2N);
    case kEntSolid3:
      return visit(jg.EntSld3, jg.EntSld3N);
    case kEntSolid4:
      return visit(jg.EntSld4, jg.EntSld4N);
    case kEntSolidC:
      return visit(jg.EntSldC, jg.EntSldCN);
    case kEntSolidE:
      return visit(jg.EntSldE, jg.EntSldEN);
    case kEntSolidO:
      return visit(jg.EntSldO, jg.EntSldON);
    case kEntSolidG:
      return visit(jg.EntSldG, jg.EntSldGN);
  }
  return false;
}

}  // namespace jwkeys

#endif  // JWKEYS_JWWGAIBU_JWWGAIBU_H_
