/*
 * Builds tagged values and compares names for the engines. Each factory sets the kind and the one
 * member that carries the value, leaving the others at their defaults. One folding function serves
 * equality, lookup and sorting, so they agree on which names are the same.
 */
#include "DatabaseEngine.h"

#include <algorithm>

namespace vlk {

TDbValue TDbValue::OfInteger(std::int64_t Value)
{
    TDbValue v;
    v.FKind = TKind::Integer;
    v.FInteger = Value;
    return v;
}

TDbValue TDbValue::OfFloat(double Value)
{
    TDbValue v;
    v.FKind = TKind::Float;
    v.FFloat = Value;
    return v;
}

TDbValue TDbValue::OfText(std::string Value)
{
    TDbValue v;
    v.FKind = TKind::Text;
    v.FText = std::move(Value);
    return v;
}

TDbValue TDbValue::OfBytes(std::string Value)
{
    TDbValue v;
    v.FKind = TKind::Bytes;
    // Bytes share the text member; only the kind tells the two apart.
    v.FText = std::move(Value);
    return v;
}

namespace {

char LowerAscii(char C) noexcept { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

}  // namespace

bool SameDbName(std::string_view A, std::string_view B) noexcept
{
    if (A.size() != B.size()) return false;
    for (std::size_t i = 0; i < A.size(); ++i)
        if (LowerAscii(A[i]) != LowerAscii(B[i])) return false;
    return true;
}

void SortDbNames(std::vector<std::string>& Names)
{
    // Stable, so names that differ only in case keep their order. Bytes compare unsigned, which
    // puts non-ASCII letters after ASCII.
    std::stable_sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) {
        return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
            return static_cast<unsigned char>(LowerAscii(X)) < static_cast<unsigned char>(LowerAscii(Y));
        });
    });
}

const TDbValue* FindDbParam(const TDbParams& Params, std::string_view Name) noexcept
{
    for (const TDbParam& p : Params)
        if (SameDbName(p.Name, Name)) return &p.Value;
    return nullptr;
}

}  // namespace vlk
