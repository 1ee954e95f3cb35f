#pragma once
// Base64 with the standard alphabet and '=' padding (RFC 4648), as used for compressed texts
// and for binary node text in XML documents.

#include <string>
#include <string_view>

#include "RunTime.h"

namespace vlk {

// A text that is no valid Base64.
class EBase64Error : public Exception {
public:
    using Exception::Exception;
};

// The bytes as Base64 on one line: standard alphabet, '=' padding, no line breaks.
std::string Base64Encode(std::string_view Bytes);

// The bytes of a Base64 text. CR and LF are skipped wherever they stand, so wrapped text
// decodes; any other byte outside the alphabet, misplaced or surplus '=' and a length that is
// not a multiple of 4 (after skipping) raise EBase64Error.
std::string Base64Decode(std::string_view Text);

}  // namespace vlk
