/*
 * Supplies the captions and units of the load parameters from a table built at compile time. Two
 * helpers spread one or two literals over the five language slots, and LoadParameterTexts hands
 * out a view of the table.
 */
#include "KdLoadStrings.h"

namespace vlk {

namespace {

constexpr TMultiLanguageText DutchEnglish(const char* Dutch, const char* English)
{
    return TMultiLanguageText{{Dutch, English, English, English, English}};
}

// English("Top") puts "Top" in all five slots, the Dutch one included.
constexpr TMultiLanguageText English(const char* Text) { return DutchEnglish(Text, Text); }

// Each Name is the key by which FillLoadParameters attaches the texts to a definition.
constexpr TLoadParameterTexts Texts[] = {
    {"LoadTime", DutchEnglish("Tijd", "Time"), DutchEnglish("dagen", "days")},
    {"LoadUnitWeight", English("Unit weight"), English("kN/m3")},
    {"LoadUnitWeightWet", English("Unit weight wet"), English("kN/m3")},
    {"LoadUnitWeightDry", English("Unit weight dry"), English("kN/m3")},
    {"LoadTop", English("Top"), English("m")},
    {"LoadMagnitude", English("Magnitude"), English("kN/m2")},
    {"LoadDistribution", DutchEnglish("Distributie", "Distribution"), English("deg")},
    {"LoadTimeType", English("Load Type"), English("-")},
    {"LoadLineLoadMagnitude", English("Magnitude"), English("kN/m2")},
    {"LoadLineLoadDistribution", DutchEnglish("Distributie", "Distribution"), English("deg")},
    {"LoadLineLoadDirection", DutchEnglish("Directie", "Direction"), English("deg")},
};

}  // namespace

// The span points into static data, so it stays valid for the whole run and nobody frees it.
std::span<const TLoadParameterTexts> LoadParameterTexts() { return Texts; }

}  // namespace vlk
