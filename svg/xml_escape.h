// Text for XML documents: the pictures, and jwc test's JUnit report.
#ifndef JWKEYS_SVG_XML_ESCAPE_H_
#define JWKEYS_SVG_XML_ESCAPE_H_

#include <string>
#include <string_view>

namespace jwkeys {

// s as XML text or attribute value, UTF-8: & < > " ' escaped, characters
// XML 1.0 does not allow (U+FFFE, U+FFFF, controls) left out, lone
// surrogates U+FFFD. Tab, LF and CR are left out too unless keep_breaks,
// which writes them as character references, kept even in an attribute.
std::string XmlEscape(std::u16string_view s, bool keep_breaks = false);

}  // namespace jwkeys

#endif  // JWKEYS_SVG_XML_ESCAPE_H_
