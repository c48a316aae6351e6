// The data of links taken out of a drawing's text: a small reading of XML's
// markup (comments, CDATA sections, processing instructions, the document
// type declaration, tags and their quoted values), enough to find the values
// of href attributes; see svglinkdata.h.
#include "platform/host/svglinkdata.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvhost {
namespace {

// ASCII letters and digits and the bytes of `more`.
struct AlnumAnd {
  bool byte[256] = {};
  explicit AlnumAnd(std::string_view more) {
    for (int c = 'a'; c <= 'z'; ++c) byte[c] = byte[c - 'a' + 'A'] = true;
    for (int c = '0'; c <= '9'; ++c) byte[c] = true;
    for (unsigned char c : more) byte[c] = true;
  }
};
// Bytes of base64 and of URL text, which carry no markup and no reference.
const AlnumAnd kDroppable("+/=-_.~%,;:!*()@$ \t");
// Bytes of XML names as far as they can be told from ASCII.
const AlnumAnd kNameBytes(":-_.");

bool isNameByte(char c) { return kNameBytes.byte[(unsigned char)c]; }

// The last bytes of a name as nameTail_ holds them.
constexpr uint64_t tailOf(std::string_view bytes) {
  uint64_t tail = 0;
  for (char c : bytes) tail = tail << 8 | (unsigned char)c;
  return tail;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

#if defined(__SSE2__)
// Each byte of v within [lo, hi] as all ones, any other as zero.
__m128i within(__m128i v, char lo, char hi) {
  const __m128i t = _mm_sub_epi8(v, _mm_set1_epi8(lo));
  return _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(char(hi - lo))), t);
}

__m128i equal(__m128i v, char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); }
#endif

// The first byte from p on that `Stop` stops at, or end: sixteen at a time
// where it can (Stop::sixteen marks those it stops at), as a picture's data
// is most of its drawing, and most of a tag is names and short values.
template <class Stop>
const char* firstOf(const char* p, const char* end, const Stop& stop) {
#if defined(__SSE2__)
  while (end - p >= 16) {
    const int found = _mm_movemask_epi8(stop.sixteen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
    if (found) return p + __builtin_ctz(unsigned(found));
    p += 16;
  }
#endif
  while (p < end && !stop.one(*p)) ++p;
  return p;
}

// A byte that is no base64 or URL text.
struct NotDroppable {
  bool one(char c) const { return !kDroppable.byte[(unsigned char)c]; }
#if defined(__SSE2__)
  // kDroppable's bytes: "\t", " !", "$%", "(" to ";", "=", "@" to "Z", "_",
  // "a" to "z" and "~".
  __m128i sixteen(__m128i v) const {
    const __m128i ranges = _mm_or_si128(_mm_or_si128(within(v, '(', ';'), within(v, '@', 'Z')),
                                        _mm_or_si128(within(v, 'a', 'z'), _mm_or_si128(within(v, ' ', '!'),
                                                                                        within(v, '$', '%'))));
    const __m128i single = _mm_or_si128(_mm_or_si128(equal(v, '\t'), equal(v, '=')),
                                        _mm_or_si128(equal(v, '_'), equal(v, '~')));
    return _mm_xor_si128(_mm_or_si128(ranges, single), _mm_set1_epi8(-1));
  }
#endif
};

// A quote or the end of a tag.
struct TagStop {
  bool one(char c) const { return c == '"' || c == '\'' || c == '>'; }
#if defined(__SSE2__)
  __m128i sixteen(__m128i v) const {
    return _mm_or_si128(_mm_or_si128(equal(v, '"'), equal(v, '\'')), equal(v, '>'));
  }
#endif
};

// One byte: a value's closing quote, the start of markup.
struct Byte {
  char byte;
  bool one(char c) const { return c == byte; }
#if defined(__SSE2__)
  __m128i sixteen(__m128i v) const { return equal(v, byte); }
#endif
};

#if defined(__SSE2__)
// The bytes a tag and the text between tags stop at ('<', '>' and the
// quotes) among the 64 at `at`, a bit a byte.
[[gnu::always_inline]] inline uint64_t marksOf(const char* at) {
  uint64_t marks = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
    const __m128i m = _mm_or_si128(_mm_or_si128(equal(v, '<'), equal(v, '>')),
                                   _mm_or_si128(equal(v, '"'), equal(v, '\'')));
    marks |= uint64_t(unsigned(_mm_movemask_epi8(m))) << (16 * k);
  }
  return marks;
}
#endif

// The first byte from p on that `Stop` stops at, or end, read from a window
// of the 64 bytes ahead where they lie before end: there the bytes a tag and
// the text between tags stop at ('<', '>' and the quotes) are marked at
// once, a bit a byte, and most tags are read from one or two windows.
class Ahead {
 public:
  template <class Stop>
  const char* first(const Stop& stop, const char* p, const char* end) {
#if defined(__SSE2__)
    if (end - p >= 64) {
      if (!base_ || p - base_ >= 64) load(p);
      for (uint64_t marks = marks_ >> (p - base_); marks; marks &= marks - 1) {
        const char* at = p + __builtin_ctzll(marks);
        if (stop.one(*at)) return at;
      }
      p = base_ + 64;  // none up to the window's end
    }
#endif
    return firstOf(p, end, stop);
  }

#if defined(__SSE2__)
 private:
  void load(const char* at) {
    base_ = at;
    marks_ = marksOf(at);
  }

  const char* base_ = nullptr;  // the window, when one was read
  uint64_t marks_ = 0;
#endif
};

}  // namespace

// The last run of name bytes in [from, to) is the name being read: it goes
// on the one read so far when it starts at `from` and a name was open there.
void LinkDataFilter::noteName(const char* from, const char* to) {
  const char* last = to;
  while (last > from && !isNameByte(last[-1])) --last;
  if (last == from) {
    if (to > from) inName_ = false;
    return;
  }
  const char* first = last;
  while (first > from && isNameByte(first[-1])) --first;
  if (first > from || !inName_) nameLength_ = 0;
  inName_ = last == to;
  // Only the last five bytes are kept.
  if (last - first > 5) {
    nameLength_ += size_t(last - first - 5);
    first = last - 5;
  }
  nameLength_ += size_t(last - first);
  for (; first < last; ++first) nameTail_ = nameTail_ << 8 | (unsigned char)*first;
}

// Whether the name before the quote at `quote` is href or ends in ":href",
// of the name read so far and the bytes from `from` on: at once where they
// hold the whole name or its last six bytes.
bool LinkDataFilter::hrefBefore(const char* from, const char* quote) {
  const char* last = quote;
  while (last > from && !isNameByte(last[-1])) --last;
  // Most names are passed by at their last byte.
  if (last > from && last[-1] != 'f') return false;
  const char* first = last;
  while (first > from && last - first < 6 && isNameByte(first[-1])) --first;
  if (first == from && last - first < 6) {
    noteName(from, quote);
    return (nameLength_ == 4 && (nameTail_ & 0xFFFFFFFF) == tailOf("href")) ||
           (nameLength_ > 5 && (nameTail_ & 0xFFFFFFFFFF) == tailOf(":href"));
  }
  // Six bytes stand for any longer name.
  return (last - first == 4 && std::memcmp(first, "href", 4) == 0) ||
         (last - first == 6 && std::memcmp(last - 5, ":href", 5) == 0);
}

bool LinkDataFilter::readTagsAhead(const char*& p, const char* end) {
#if defined(__SSE2__)
  if (end - p < 64) return true;
  // The marks of the windows of 64 bytes from p on, while whole ones lie
  // before end; null past the last.
  const char* base = p;
  uint64_t marks = marksOf(base);
  auto nextMark = [&]() -> const char* {
    while (marks == 0) {
      if (end - (base + 64) < 64) return nullptr;
      base += 64;
      marks = marksOf(base);
    }
    const char* at = base + __builtin_ctzll(marks);
    marks &= marks - 1;
    return at;
  };
  for (;;) {
    // One turn of pass()'s loop over a tag, from p: its effects are made
    // only once the turn is whole, else pass() takes the turn from p.
    const char* stop;
    do {
      if (!(stop = nextMark())) return true;
    } while (*stop == '<');
    const char* after;
    if (*stop == '>') {
      do {
        if (!(after = nextMark())) return true;
      } while (*after != '<');
      inName_ = false;
      if (end - after < 2 || after[1] == '!' || after[1] == '?') {
        state_ = kText;
        p = after;
        return false;
      }
      matched_ = 0;
    } else {
      // A value that may be a link's data (its first byte a "d" or "D")
      // is left to pass().
      const char quote = *stop;
      if (stop + 1 == end || (stop[1] | 0x20) == 'd') return true;
      do {
        if (!(after = nextMark())) return true;
      } while (*after != quote);
      quote_ = quote;
      afterQuote_ = kTag;
      matched_ = 0;
      nameLength_ = 0;
      inName_ = false;
    }
    p = after + 1;
  }
#else
  (void)p;
  (void)end;
  return true;
#endif
}

void LinkDataFilter::pass(const char* data, size_t length, Sink sink, void* context) {
  const char* p = data;
  const char* end = data + length;
  // What has been read but not yet passed on starts at `from`.
  const char* from = p;
  auto flush = [&](const char* upTo) {
    if (upTo > from) sink(context, from, size_t(upTo - from));
    from = upTo;
  };
  Ahead ahead;
  while (p < end) {
    switch (state_) {
      case kText: {
        // Mostly a line break, if anything, before the next tag.
        p = ahead.first(Byte{'<'}, p, end);
        if (p == end) break;
        ++p;
        state_ = kMarkupStart;
        if (p == end) break;
      }
        [[fallthrough]];
      case kMarkupStart:
        state_ = *p == '!' ? kBang : *p == '?' ? kInstruction : kTag;
        matched_ = 0;
        inName_ = false;
        if (state_ != kTag) ++p;  // a tag's first byte is its name's
        break;
      case kBang:
        if (*p == '-') {
          state_ = kBangDash;
          ++p;
        } else if (*p == '[') {
          state_ = kCdataStart;
          matched_ = 0;
          ++p;
        } else {
          state_ = kDeclaration;
          depth_ = 0;
        }
        break;
      case kBangDash:
        state_ = *p == '-' ? kComment : kDeclaration;
        matched_ = 0;
        depth_ = 0;
        if (state_ == kComment) ++p;
        break;
      case kCdataStart: {
        static const char kMarker[] = "CDATA[";
        if (*p != kMarker[matched_]) {
          state_ = kDeclaration;
          depth_ = 0;
          break;
        }
        ++p;
        if (++matched_ == 6) {
          state_ = kCdata;
          matched_ = 0;
        }
        break;
      }
      case kComment:
      case kCdata:
      case kDeclarationComment: {
        // The end: "-->" or "]]>", the last two bytes before '>' counted in
        // matched_.
        const char closer = state_ == kCdata ? ']' : '-';
        const char c = *p++;
        if (c == '>' && matched_ >= 2) {
          state_ = state_ == kDeclarationComment ? kDeclaration : kText;
        } else {
          matched_ = c == closer ? matched_ + 1 : 0;
        }
        break;
      }
      case kInstruction: {
        const char c = *p++;
        if (c == '>' && matched_ == 1) state_ = kText;
        matched_ = c == '?';
        break;
      }
      case kDeclaration: {
        const char c = *p++;
        if (c == '"' || c == '\'') {
          quote_ = c;
          state_ = kQuoted;
          afterQuote_ = kDeclaration;
        } else if (c == '[') {
          ++depth_;
        } else if (c == ']') {
          --depth_;
        } else if (c == '>' && depth_ <= 0) {
          state_ = kText;
        }
        // A comment of the internal subset: "<!--", counted in matched_.
        if (c == '-' && matched_ == 3) {
          state_ = kDeclarationComment;
          matched_ = 0;
        } else {
          matched_ = c == '<' ? 1 : (c == '!' && matched_ == 1) ? 2 : (c == '-' && matched_ == 2) ? 3 : 0;
        }
        break;
      }
      case kQuoted: {
        const void* q = std::memchr(p, quote_, size_t(end - p));
        if (!q) {
          p = end;
          break;
        }
        p = static_cast<const char*>(q) + 1;
        state_ = afterQuote_;
        matched_ = 0;
        break;
      }
      case kTag: {
        // Of the bytes before the next quote or the tag's end only the last
        // name matters; a value of no concern is passed by here at once,
        // and the tag read on.
        if (!readTagsAhead(p, end)) break;
        for (;;) {
          const char* stop = ahead.first(TagStop(), p, end);
          if (stop == end) {
            noteName(p, stop);
            p = end;
            break;
          }
          const char* before = p;
          p = stop + 1;
          if (*stop == '>') {
            inName_ = false;
            state_ = kText;
            // The next tag, mostly after a line break, is read on here;
            // anything else from its '<' on is read as text.
            const char* open = ahead.first(Byte{'<'}, p, end);
            if (end - open < 2 || open[1] == '!' || open[1] == '?') {
              p = open;
              break;
            }
            p = open + 1;
            state_ = kTag;
            matched_ = 0;
            continue;
          }
          quote_ = *stop;
          afterQuote_ = kTag;
          matched_ = 0;
          // A value that does not start as "data:" is none, whatever its name.
          const bool href = (p == end || (*p | 0x20) == 'd') && hrefBefore(before, stop);
          nameLength_ = 0;
          inName_ = false;
          if (href) {
            state_ = kLinkStart;
            break;
          }
          const char* close = ahead.first(Byte{quote_}, p, end);
          if (close == end) {
            state_ = kQuoted;
            p = end;
            break;
          }
          p = close + 1;
        }
        break;
      }
      case kLinkStart: {
        static const char kScheme[] = "data:";
        if (lower(*p) != kScheme[matched_]) {
          state_ = kQuoted;  // the closing quote too is read there
          break;
        }
        ++p;
        if (++matched_ == 5) {
          state_ = kLinkData;
          kept_ = 5;
          reference_ = false;
        }
        break;
      }
      case kLinkData: {
        const char c = *p++;
        if (c == quote_) {
          state_ = kTag;
          break;
        }
        if (c == '&') reference_ = true;
        if (c == ';') reference_ = false;
        if (++kept_ >= kLinkDataKept && !reference_) state_ = kLinkDropped;
        break;
      }
      case kLinkDropped: {
        flush(p);  // what came before (a line break) is passed on
        p = firstOf(p, end, NotDroppable());
        from = p;  // what was passed by is left out
        if (p == end) break;
        // A line break is passed on; the closing quote ends the value; any
        // other byte is passed on with the rest of the value.
        const char c = *p;
        if (c == '\n' || c == '\r') {
          ++p;
        } else if (c == quote_) {
          ++p;
          state_ = kTag;
        } else {
          state_ = kQuoted;
        }
        break;
      }
    }
  }
  flush(end);
}

}  // namespace korvhost
