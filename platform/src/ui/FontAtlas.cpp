/*
 * Finds system fonts through fontconfig, renders glyphs with SDL_ttf and packs them into one
 * growing RGBA texture. The font search can run ahead on a worker thread; the first query that
 * needs fonts goes through Open, which takes its result. GetGlyph serves from a cache or calls
 * Render, which picks a face, trims the bitmap and asks Pack for space. Pack may enlarge the
 * texture, which keeps glyph positions, or empty it, which makes glyphs handed out earlier stale.
 * The texture's version, reshapes_ and generation_ count these changes.
 */
#include "ui/FontAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "cabin/Log.h"
#include "cabin/ui/Fonts.h"

namespace cabin {

namespace {

constexpr int kInitialAtlasSize = 512;
constexpr int kPadding = 1;  // empty pixels round each glyph so filtering never bleeds into a neighbour

// Characters the game's own texts need from each font.
constexpr uint32_t kLatinAndTurkish[] = {'A',    'z',    '0',    0x011F, 0x015F,
                                         0x0131, 0x0130, 0x00E7, 0x00F6, 0x00FC};
constexpr uint32_t kChinese[] = {0x641C, 0x7D22, 0x8981, 0x70B9};  // 搜 索 要 点

struct FontMatch {
  std::string file;
  int index = 0;
};

// Returns true only when the face fontconfig picked covers all the characters. out is filled even
// when some are missing, and Open relies on that for its last resort.
bool MatchFont(const char* pattern, const uint32_t* chars, size_t count, FontMatch& out) {
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!p) return false;
  FcCharSet* wanted = FcCharSetCreate();
  for (size_t i = 0; i < count; ++i) FcCharSetAddChar(wanted, chars[i]);
  FcPatternAddCharSet(p, FC_CHARSET, wanted);
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  FcPattern* m = FcFontMatch(nullptr, p, &result);
  bool ok = false;
  if (m) {
    FcChar8* file = nullptr;
    FcCharSet* has = nullptr;
    int index = 0;
    if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(m, FC_CHARSET, 0, &has) == FcResultMatch) {
      // fontconfig always answers with its best face; take it only if it really has the characters.
      ok = true;
      for (size_t i = 0; i < count && ok; ++i) ok = FcCharSetHasChar(has, chars[i]);
      FcPatternGetInteger(m, FC_INDEX, 0, &index);
      // The string belongs to the pattern m, so it is copied before m is destroyed.
      out.file = reinterpret_cast<const char*>(file);
      out.index = index;
    }
    FcPatternDestroy(m);
  }
  FcCharSetDestroy(wanted);
  FcPatternDestroy(p);
  return ok;
}

// What the font search found: the faces for Latin (and Turkish) and for Chinese, and the bytes of
// their files, so faces open from memory (FreeType reads a face's tables and glyphs piece by piece,
// which from a file is a seek and a read each time).
struct FontSearch {
  // Stays false when FcInit fails, so Open can tell that from a search that found no font.
  bool fontconfigStarted = false;
  bool haveLatin = false, haveChinese = false;
  FontMatch latin, chinese;
  std::vector<std::pair<std::string, std::shared_ptr<const std::vector<uint8_t>>>> files;
};

// An unreadable file gives an empty vector, not an error; FaceFor then opens the font by its path.
std::shared_ptr<const std::vector<uint8_t>> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                      std::istreambuf_iterator<char>());
}

FontSearch SearchFonts() {
  FontSearch found;
  if (!FcInit()) return found;
  found.fontconfigStarted = true;
  found.haveLatin = MatchFont("sans-serif", kLatinAndTurkish, std::size(kLatinAndTurkish), found.latin);
  found.haveChinese = MatchFont("sans-serif:lang=zh-cn", kChinese, std::size(kChinese), found.chinese);
  FcFini();  // the file names are all we need; the font caches would otherwise stay in memory
  // Both matches may lie in one collection file; comparing with the first entry avoids reading it
  // twice.
  for (const FontMatch* m : {&found.latin, &found.chinese})
    if (!m->file.empty() && (found.files.empty() || found.files.front().first != m->file))
      found.files.emplace_back(m->file, ReadWhole(m->file));
  return found;
}

// The search begun at launch, waited for when the first text needs the fonts.
class FontSearchWorker {
 public:
  ~FontSearchWorker() {
    // Destroying a std::thread that is still joinable ends the process, so a search nobody took is
    // waited for here.
    if (thread_.joinable()) thread_.join();
  }
  void Start() {
    // The worker writes found_ without a lock, so it may be read only after the join in Take.
    std::call_once(started_, [this] { thread_ = std::thread([this] { found_ = SearchFonts(); }); });
  }
  // The worker's result when it was started, else a search made here.
  FontSearch Take() {
    std::call_once(started_, [] {});  // a later Start() does nothing
    // Also true after an earlier Take, whose join leaves nothing to wait for; the search then runs
    // on the calling thread.
    if (!thread_.joinable()) return SearchFonts();
    thread_.join();
    return std::move(found_);
  }

 private:
  std::once_flag started_;
  std::thread thread_;
  FontSearch found_;
};

FontSearchWorker& SearchWorker() {
  static FontSearchWorker worker;
  return worker;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The size takes the low 16 bits, so it must be clamped first or it would run into the codepoint.
// U+0041 at 32 pixels gives 0x410020.
uint64_t GlyphKey(uint32_t codepoint, int pixelSize) {
  return (static_cast<uint64_t>(codepoint) << 16) | static_cast<uint64_t>(pixelSize);
}

}  // namespace

void StartFindingFonts() { SearchWorker().Start(); }

FontAtlas& FontAtlas::Instance() {
  // Never destroyed: the fonts stay open until the process ends, after every label that used them.
  static FontAtlas* atlas = new FontAtlas();
  return *atlas;
}

FontAtlas::FontAtlas() {
  texture_ = std::make_shared<Texture>();
  texture_->width = kInitialAtlasSize;
  texture_->height = kInitialAtlasSize;
  ++reshapes_;
  texture_->pixels.assign(static_cast<size_t>(kInitialAtlasSize) * kInitialAtlasSize * 4, 0);
  texture_->repeat = false;
  texture_->linear = true;
  texture_->name = "ui-glyphs";
}

int FontAtlas::ClampPixelSize(int pixelSize) { return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize); }

void FontAtlas::Open() {
  if (opened_) return;
  // Set before the work, so a failed start is not tried again; files_ then stays empty, which
  // available() reports.
  opened_ = true;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log(std::string("ui: the font library did not start (") + TTF_GetError() + "); texts are not drawn");
    return;
  }
  FontSearch found = SearchWorker().Take();
  if (!found.fontconfigStarted) {
    Log("ui: fontconfig did not start; texts are not drawn");
    return;
  }
  const FontMatch &latin = found.latin, &chinese = found.chinese;
  const bool haveLatin = found.haveLatin, haveChinese = found.haveChinese;
  auto add = [this, &found](const FontMatch& m) {
    // Both searches may end at the same face, which is then listed once.
    for (size_t i = 0; i < files_.size(); ++i)
      if (files_[i] == m.file && faceIndex_[i] == m.index) return;
    files_.push_back(m.file);
    faceIndex_.push_back(m.index);
    // files_, faceIndex_ and fileBytes_ run in parallel, indexed by font number, so they must grow
    // together.
    fileBytes_.emplace_back();
    for (const auto& [file, bytes] : found.files)
      if (file == m.file) fileBytes_.back() = bytes;  // a collection may serve two faces
  };
  // The order is a priority: Render tries fonts from 0 upwards, and Ascent and LineHeight measure
  // font 0.
  if (haveLatin) add(latin);
  if (haveChinese) add(chinese);
  if (files_.empty() && !latin.file.empty()) add(latin);  // better some glyphs than none
  if (files_.empty()) {
    Log("ui: no font found through fontconfig; texts are laid out empty");
    return;
  }
  std::string line = "ui: fonts";
  for (const auto& f : files_) {
    line += ' ';
    line += BaseName(f);
  }
  if (!haveChinese) line += " (none with Chinese glyphs: install fonts-wqy-microhei)";
  Log(line);
}

bool FontAtlas::available() {
  Open();
  return !files_.empty();
}

const std::vector<std::string>& FontAtlas::fontFiles() {
  Open();
  return files_;
}

// Opens a face once per font and pixel size and keeps the handle. Returns null where opening
// failed, so callers check it. font must be a valid index into files_.
void* FontAtlas::FaceFor(int font, int pixelSize) {
  for (const Face& f : faces_)
    if (f.font == font && f.pixelSize == pixelSize) return f.handle;
  const std::vector<uint8_t>* bytes = fileBytes_[font].get();
  // SDL_RWFromConstMem does not copy, so the bytes held in fileBytes_ must outlive the handle. The
  // argument 1 hands the SDL_RWops over to SDL_ttf to close.
  TTF_Font* handle =
      !bytes || bytes->empty()
          ? TTF_OpenFontIndex(files_[font].c_str(), pixelSize, faceIndex_[font])
          : TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                                pixelSize, faceIndex_[font]);
  if (!handle) {
    std::string line = "ui: cannot open font ";
    line += files_[font];
    line += ": ";
    line += TTF_GetError();
    Log(line);
  } else
    TTF_SetFontHinting(handle, TTF_HINTING_LIGHT);
  faces_.push_back(Face{font, pixelSize, handle});  // a failure is remembered too, so it is logged once
  return handle;
}

// Measured on font 0 whatever the text holds, so the baseline does not shift when a glyph comes
// from a later font.
float FontAtlas::Ascent(int pixelSize) {
  if (!available()) return 0.0f;
  auto* face = static_cast<TTF_Font*>(FaceFor(0, ClampPixelSize(pixelSize)));
  return face ? static_cast<float>(TTF_FontAscent(face)) : 0.0f;
}

float FontAtlas::LineHeight(int pixelSize) {
  if (!available()) return 0.0f;
  auto* face = static_cast<TTF_Font*>(FaceFor(0, ClampPixelSize(pixelSize)));
  return face ? static_cast<float>(TTF_FontLineSkip(face)) : 0.0f;
}

Glyph FontAtlas::GetGlyph(uint32_t codepoint, int pixelSize) {
  if (!available()) return Glyph{};
  pixelSize = ClampPixelSize(pixelSize);
  const uint64_t key = GlyphKey(codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // Render can empty glyphs_ through Pack, so the new glyph is inserted only afterwards.
  // Characters that no font has are cached too, which saves asking the fonts again.
  Glyph g = Render(codepoint, pixelSize);
  glyphs_.emplace(key, g);
  return g;
}

// Kerning is defined within one face, so a pair from two different fonts gets none. The glyphs
// must have been made at the same pixel size for the result to fit them.
float FontAtlas::Kerning(const Glyph& a, uint32_t first, const Glyph& b, uint32_t second, int pixelSize) {
  if (!a.present || !b.present || a.font != b.font) return 0.0f;
  auto* face = static_cast<TTF_Font*>(FaceFor(a.font, ClampPixelSize(pixelSize)));
  return face ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, first, second)) : 0.0f;
}

Glyph FontAtlas::Render(uint32_t codepoint, int pixelSize) {
  Glyph g;
  TTF_Font* face = nullptr;
  for (size_t i = 0; i < files_.size(); ++i) {
    auto* f = static_cast<TTF_Font*>(FaceFor(static_cast<int>(i), pixelSize));
    if (f && TTF_GlyphIsProvided32(f, codepoint)) {
      face = f;
      g.font = static_cast<uint8_t>(i);
      break;
    }
  }
  if (!face) {
    // Control characters are dropped without a log line; others are logged once per codepoint,
    // whatever the size.
    if (codepoint >= 0x20 && !reportedMissing_[codepoint]) {
      reportedMissing_[codepoint] = true;
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", codepoint);
      Log(std::string("ui: no font has ") + hex + "; it is left out of texts");
    }
    return g;
  }
  g.present = true;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  // Read before drawing, so a space, which has no pixels, still moves the pen.
  if (TTF_GlyphMetrics32(face, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0)
    g.advance = static_cast<float>(advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return g;  // blanks have nothing to draw
  // In this format alpha is the top byte of the 32-bit value on either byte order, which is what
  // alphaAt extracts.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!s) return g;
  SDL_LockSurface(s);
  auto alphaAt = [s](int x, int y) {
    // Rows are stepped by pitch because a surface may pad them beyond width times 4.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    uint32_t px;
    std::memcpy(&px, row + static_cast<size_t>(x) * 4, 4);
    return static_cast<uint8_t>(px >> 24);
  };
  // The bounds start inside out, so x1 stays below x0 when no pixel has any alpha, and nothing is
  // packed.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= x0) {
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    int ax = 0, ay = 0;
    // A 10x14 glyph reserves 12x16 and is drawn one pixel in from the reserved corner. If Pack
    // fails, the glyph keeps its advance but gets no place in the atlas.
    if (Pack(w + 2 * kPadding, h + 2 * kPadding, ax, ay)) {
      ax += kPadding, ay += kPadding;
      Texture& t = *texture_;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          uint8_t* p = &t.pixels[(static_cast<size_t>(ay + y) * t.width + (ax + x)) * 4];
          // Colour is plain white and the glyph's shape lives in alpha alone.
          p[0] = p[1] = p[2] = 255;
          p[3] = alphaAt(x0 + x, y0 + y);
        }
      ++t.version;
      g.atlasX = ax, g.atlasY = ay, g.width = w, g.height = h;
      // SDL_ttf draws a glyph in a box whose top is the ascent line; its left edge sits at the pen
      // unless the glyph reaches left of it.
      g.left = static_cast<float>(x0 + std::min(0, minx));
      // Height of the first inked row above the baseline: with an ascent of 30 and 8 empty rows on
      // top, 22.
      g.top = static_cast<float>(TTF_FontAscent(face) - y0);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return g;
}

// Finds room on a shelf, a horizontal strip filled from left to right. It tries existing shelves,
// then a new one below the last, then a larger texture, and finally empties the atlas, at most
// once per call. x and y are set only on success. Because emptying drops earlier glyphs, callers
// must not hold on to cache entries across this call.
bool FontAtlas::Pack(int width, int height, int& x, int& y) {
  if (width > kMaxAtlasSize || height > kMaxAtlasSize) return false;
  bool cleared = false;
  for (int attempt = 0; attempt < 16; ++attempt) {
    // A shelf takes glyphs of at least three quarters of its height, so little is wasted: one of
    // height 20 accepts 15 to 20, while 14 needs another shelf.
    for (Shelf& s : shelves_)
      if (height <= s.height && height * 4 >= s.height * 3 && s.x + width <= texture_->width) {
        x = s.x, y = s.y;
        s.x += width;
        return true;
      }
    if (nextShelfY_ + height <= texture_->height && width <= texture_->width) {
      shelves_.push_back(Shelf{nextShelfY_, height, width});
      x = 0, y = nextShelfY_;
      nextShelfY_ += height;
      return true;
    }
    if (!Grow()) {
      if (cleared) return false;
      Log("ui: glyph atlas full; starting it afresh");
      Clear();
      cleared = true;
    }
  }
  return false;
}

// Doubles the shorter side, or the width when both are equal: 512x512 becomes 1024x512, then
// 1024x1024. Returns false once both sides have reached the limit.
bool FontAtlas::Grow() {
  Texture& t = *texture_;
  if (t.width >= kMaxAtlasSize && t.height >= kMaxAtlasSize) return false;
  const int w = t.width <= t.height ? t.width * 2 : t.width;
  const int h = t.width <= t.height ? t.height : t.height * 2;
  std::vector<uint8_t> grown(static_cast<size_t>(w) * h * 4, 0);
  // Copied row by row because doubling the width changes the stride; the added area stays
  // transparent.
  for (int y = 0; y < t.height; ++y)
    std::memcpy(&grown[static_cast<size_t>(y) * w * 4], &t.pixels[static_cast<size_t>(y) * t.width * 4],
                static_cast<size_t>(t.width) * 4);
  t.pixels = std::move(grown);
  t.width = w;
  t.height = h;
  ++t.version;  // glyph positions stay; only their uv changes with the size
  ++reshapes_;
  return true;
}

// Empties the atlas but keeps its size and the open faces. The pixels must be zeroed, because
// Render writes only a glyph's own rectangle and old pixels would remain in the padding.
// generation_ moves here and not in Grow, since only here do positions handed out earlier lose
// their meaning.
void FontAtlas::Clear() {
  std::fill(texture_->pixels.begin(), texture_->pixels.end(), 0);
  ++texture_->version;
  glyphs_.clear();
  shelves_.clear();
  nextShelfY_ = 0;
  ++generation_;
  ++reshapes_;
}

}  // namespace cabin
