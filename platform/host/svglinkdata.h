// The bulk of the data a link carries in itself (href="data:..."), taken
// out of a drawing's text before the XML parser sees it. A picture embedded
// as a data URI can be most of a drawing's bytes, in one attribute, which
// the parser would hold whole (and the reader copy), though the reader
// never draws a picture's pixels nor follows such a link. What stays is the
// value's first kLinkDataKept bytes (all a warning ever quotes of it) and
// its line breaks, so that the rest of the drawing reads as before, its
// lines numbered as before. Only bytes of base64 and of plain URL text are
// taken out: at any other byte (an entity reference, markup that makes the
// text no XML) the rest of the value is passed on whole.
#pragma once
#include <cstddef>
#include <cstdint>

namespace korvhost {

constexpr size_t kLinkDataKept = 256;

// Reads the text in pieces as they come, an XML text in an encoding of
// which ASCII is part (UTF-8, Latin-1): in other encodings (UTF-16) nothing
// can read as such a link, and everything is passed on.
class LinkDataFilter {
 public:
  // Hands what of the `length` bytes at `data` is passed on to
  // sink(context, bytes, length), in order, in as few pieces as it can
  // (one, unless a link's data is left out).
  typedef void (*Sink)(void* context, const char* data, size_t length);
  void pass(const char* data, size_t length, Sink sink, void* context);

 private:
  // Reads on from p in a tag (state kTag), as pass() would, over the whole
  // windows of 64 bytes before end, tags after tags: true with p where
  // pass() reads on in the tag, false with p at a '<' pass() reads as
  // text (state kText).
  bool readTagsAhead(const char*& p, const char* end);
  void noteName(const char* from, const char* to);
  bool hrefBefore(const char* from, const char* quote);

  enum State : unsigned char {
    kText,
    kMarkupStart,   // after '<'
    kBang,          // after "<!"
    kBangDash,      // after "<!-"
    kCdataStart,    // "<![" and part of "CDATA["
    kComment,
    kCdata,
    kInstruction,   // <?...?>
    kDeclaration,   // <!DOCTYPE ...>, with its internal subset
    kDeclarationComment,
    kTag,
    kQuoted,        // a literal of no concern, in a declaration or a tag
    kLinkStart,     // the start of an href's value, matched against "data:"
    kLinkData,      // its first bytes, passed on
    kLinkDropped,   // its bulk, left out
  };
  State state_ = kText;
  State afterQuote_ = kText;  // where a literal ends in
  char quote_ = 0;
  int matched_ = 0;        // bytes of a marker matched so far
  int depth_ = 0;          // '[' open in a declaration
  size_t kept_ = 0;        // bytes of the link's value passed on
  bool reference_ = false;  // an entity reference is open in the value
  // The attribute name being read, as far as it tells whether it is href:
  // its last bytes, the last in the lowest byte.
  uint64_t nameTail_ = 0;
  size_t nameLength_ = 0;
  bool inName_ = false;
};

}  // namespace korvhost
