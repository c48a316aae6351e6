// The data of links left out of a drawing's text: only the bulk of an
// href's data URI, after its first 256 bytes, and never its line breaks;
// nothing of the same bytes where they are no such value (comments, CDATA
// sections, instructions, the document type declaration, other attributes),
// nor past a byte that is no base64 or URL text. The text is read the same
// whole, byte by byte and in pieces of any size.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/host/svglinkdata.h"

using korvhost::kLinkDataKept;
using korvhost::LinkDataFilter;

namespace {

// The text as the filter passes it on, handed over in pieces of `piece`
// bytes (0: pieces of random sizes).
std::string filtered(const std::string& text, size_t piece) {
  LinkDataFilter filter;
  std::string out;
  std::mt19937 random(7);
  for (size_t at = 0; at < text.size();) {
    const size_t n = std::min(text.size() - at, piece ? piece : 1 + random() % 300);
    filter.pass(
        text.data() + at, n,
        [](void* to, const char* data, size_t length) { static_cast<std::string*>(to)->append(data, length); },
        &out);
    at += n;
  }
  return out;
}

// A data URI of `length` bytes of base64 in all, with a line break after
// each 1,000 bytes.
std::string dataUri(size_t length) {
  std::string uri = "data:image/png;base64,";
  while (uri.size() < length) uri += uri.size() % 1000 == 999 ? '\n' : "AZaz09+/="[uri.size() % 9];
  return uri;
}

// What of such a value is passed on: its first bytes, then its line breaks.
std::string kept(const std::string& uri) {
  std::string out = uri.substr(0, kLinkDataKept);
  for (size_t k = kLinkDataKept; k < uri.size(); ++k)
    if (uri[k] == '\n') out += '\n';
  return out;
}

struct Case {
  const char* name;
  std::string text, passed;
};

class LinkDataTest : public ::testing::TestWithParam<Case> {};

TEST_P(LinkDataTest, PassesOnWhatTheReaderReads) {
  const Case& c = GetParam();
  for (size_t piece : {size_t(1 << 20), size_t(1), size_t(0)}) {
    SCOPED_TRACE(piece);
    EXPECT_EQ(filtered(c.text, piece), c.passed);
  }
}

const std::string kUri = dataUri(5000);
const std::string kSvg = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>";

INSTANTIATE_TEST_SUITE_P(
    Texts, LinkDataTest,
    ::testing::Values(
        Case{"an image's link", kSvg + "<image href=\"" + kUri + "\" width='1'/></svg>",
             kSvg + "<image href=\"" + kept(kUri) + "\" width='1'/></svg>"},
        Case{"an xlink href in single quotes, after a value holding '>'",
             kSvg + "<g title='a>b'><image xlink:href='" + kUri + "'/></g></svg>",
             kSvg + "<g title='a>b'><image xlink:href='" + kept(kUri) + "'/></g></svg>"},
        Case{"the scheme of either case, blanks around '='", "<a href = \"DATA:" + kUri.substr(5) + "\"/>",
             "<a href = \"DATA:" + kept(kUri).substr(5) + "\"/>"},
        Case{"a short data URI", "<image href='" + kUri.substr(0, kLinkDataKept) + "'/>",
             "<image href='" + kUri.substr(0, kLinkDataKept) + "'/>"},
        Case{"another link", "<use href='#" + std::string(5000, 'a') + "'/>",
             "<use href='#" + std::string(5000, 'a') + "'/>"},
        Case{"another attribute", "<g title='" + kUri + "' hreff='" + kUri + "' HREF='" + kUri + "'/>",
             "<g title='" + kUri + "' hreff='" + kUri + "' HREF='" + kUri + "'/>"},
        Case{"names that end in href but are none",
             "<g ahref='" + kUri + "' :href='" + kUri + "'/><g a:href='" + kUri + "'/>",
             "<g ahref='" + kUri + "' :href='" + kUri + "'/><g a:href='" + kept(kUri) + "'/>"},
        Case{"a comment, CDATA and an instruction",
             "<!-- <image href='" + kUri + "'/> --><s><![CDATA[<image href='" + kUri + "'/>]]></s><?pi href='" + kUri +
                 "'?>",
             "<!-- <image href='" + kUri + "'/> --><s><![CDATA[<image href='" + kUri + "'/>]]></s><?pi href='" + kUri +
                 "'?>"},
        Case{"the document type",
             "<!DOCTYPE svg [<!ENTITY e \"<image href='" + kUri + "'>\"><!-- ' \" ] > --><!ENTITY f 'x'>]>" +
                 "<image href='" + kUri + "'/>",
             "<!DOCTYPE svg [<!ENTITY e \"<image href='" + kUri + "'>\"><!-- ' \" ] > --><!ENTITY f 'x'>]>" +
                 "<image href='" + kept(kUri) + "'/>"},
        Case{"a reference at the end of the first bytes",
             "<image href='" + kUri.substr(0, kLinkDataKept - 2) + "&amp;" + kUri.substr(kLinkDataKept) + "'/>",
             "<image href='" + kUri.substr(0, kLinkDataKept - 2) + "&amp;" + kept(kUri).substr(kLinkDataKept) + "'/>"},
        Case{"a byte that is no URL text", "<image href='" + kUri + "<" + kUri + "'/><image href='" + kUri + "'/>",
             "<image href='" + kept(kUri) + "<" + kUri + "'/><image href='" + kept(kUri) + "'/>"},
        Case{"UTF-16", std::string("<\0i\0 \0h\0r\0e\0f\0=\0'\0", 18) + kUri + "'/>",
             std::string("<\0i\0 \0h\0r\0e\0f\0=\0'\0", 18) + kUri + "'/>"}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum((unsigned char)ch)) ch = '_';
      return n;
    });

}  // namespace

// The bulk of a value is looked through many bytes at a time where it is
// handed over whole: a byte of any value, at any place in such a run, stops
// the leaving out where it stops it when the bytes come one by one.
TEST(LinkData, EveryByteValueEndsTheDataAsItDoesAlone) {
  const std::string uri = dataUri(kLinkDataKept + 64);
  for (int byte = 0; byte < 256; ++byte) {
    for (size_t at = kLinkDataKept + 8; at < kLinkDataKept + 40; ++at) {
      std::string text = "<image href=\"" + uri + "\"/>";
      text[std::strlen("<image href=\"") + at] = char(byte);
      SCOPED_TRACE(testing::Message() << "byte " << byte << " at " << at);
      ASSERT_EQ(filtered(text, text.size()), filtered(text, 1));
    }
  }
}

// Tags are read from windows of many bytes where they are handed over
// whole: tags, values holding '>', comments and instructions between them
// and a link after them, at every place against such a window, read as
// they do when the bytes come one by one.
TEST(LinkData, TagsReadManyBytesAtOnceAsOneByOne) {
  const std::string uri = dataUri(kLinkDataKept + 100);
  const std::string tags = "<path d=\"M1 2 L3 4\" fill='none' title='a>b\"'/>\n<g><!-- <a href='x'> --><?p x?>\n";
  for (size_t shift = 0; shift < 64; ++shift) {
    const std::string text = std::string(shift, ' ') + tags + tags + "<image x='1' href=\"" + uri + "\"/>" + tags;
    SCOPED_TRACE(shift);
    const std::string whole = filtered(text, text.size());
    ASSERT_EQ(whole, filtered(text, 1));
    EXPECT_EQ(whole.size(), text.size() - (uri.size() - kLinkDataKept));
  }
}
