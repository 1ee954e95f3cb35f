/*
 * Copies, reads and writes the two PL-line numbers of a layer; TDObject handles the line before
 * them.
 */
#include "KqPLLine.h"

#include "TextFile.h"

namespace vlk {

TTqPLLine::TTqPLLine() : PLLineAtTop(0), PLLineAtBottom(0) {}

std::unique_ptr<TTqPLLine> TTqPLLine::CreateCopy(const TTqPLLine* Source)
{
    auto line = std::make_unique<TTqPLLine>();
    if (Source) {
        line->PLLineAtTop = Source->PLLineAtTop;
        line->PLLineAtBottom = Source->PLLineAtBottom;
    }
    return line;
}

void TTqPLLine::ReadFromFile(TextFile& F, std::int32_t& Version)
{
    TDObject::ReadFromFile(F, Version);
    // Read into locals and stored only after the whole line is done, so an exception on the way
    // leaves the old numbers in place.
    const std::int32_t top = F.ReadInteger();
    const std::int32_t bottom = F.ReadInteger();
    F.SkipLine();
    PLLineAtTop = top;
    PLLineAtBottom = bottom;
}

void TTqPLLine::WriteToFile(TextFile& F, std::int32_t Version)
{
    TDObject::WriteToFile(F, Version);
    // The numbers 3 and 12 are padded to 8 places each. The text after them is for human readers;
    // ReadFromFile passes over it with SkipLine.
    F.WriteLine(FormatInteger(PLLineAtTop, 8) + FormatInteger(PLLineAtBottom, 8) +
                " = PL-line top, PL-line bottom");
}

}  // namespace vlk
