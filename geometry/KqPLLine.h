#pragma once
// The PL-line numbers at the top and at the bottom of one layer of the slope-stability module.
// Text form: the name line, then both numbers in fields of 8 and
// " = PL-line top, PL-line bottom".

#include "KdObject.h"

#include <cstdint>
#include <memory>

namespace vlk {

class TTqPLLine : public TDObject {
public:
    // Both numbers 0.
    TTqPLLine();
    // A new line with Source's numbers (both 0 for none); the name is not copied.
    static std::unique_ptr<TTqPLLine> CreateCopy(const TTqPLLine* Source);

    // The name line, then two integers (read across blanks and line ends) and the rest of
    // their line.
    void ReadFromFile(TextFile& F, std::int32_t& Version) override;
    void WriteToFile(TextFile& F, std::int32_t Version) override;

    std::int32_t PLLineAtTop;
    std::int32_t PLLineAtBottom;
};

}  // namespace vlk
