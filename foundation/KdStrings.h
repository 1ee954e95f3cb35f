#pragma once
// Built-in texts in five language slots and the two process-wide language indices.

#include <array>
#include <string>

namespace vlk {

// Language slots of a text.
inline constexpr int LanguageDutch = 0;
inline constexpr int LanguageEnglish = 1;
inline constexpr int LanguageGerman = 2;
inline constexpr int LanguageFrench = 3;
inline constexpr int LanguageFifth = 4;  // carries the English texts
inline constexpr int LanguageSlotCount = 5;

// One built-in text in every language slot: 0 Dutch, 1 English, 2 German, 3 French, 4 a fifth
// language. The slots point at string literals, so every record is constant-initialised and
// complete before any code runs: the start-up list, which runs while the library is being
// loaded, may read any of them. A null slot reads as the empty text.
struct TMultiLanguageText {
    std::array<const char*, LanguageSlotCount> Texts{};

    // The text of that slot; any index outside 0..4 gives the English one.
    std::string operator[](int Language) const;
};

// The language of everything shown to the user and of output (reports). Both are 0 (Dutch)
// until the program settings set them; only values 0..4 are meant.
extern int InterfaceLanguageIndex;
extern int OutputLanguageIndex;

// The text in the slot InterfaceLanguageIndex.
std::string InterfaceText(const TMultiLanguageText& Text);
// The text in the slot OutputLanguageIndex.
std::string OutputText(const TMultiLanguageText& Text);

// --- The built-in records -------------------------------------------------------------------
// Define every record as a constexpr aggregate of literals (as below), never by calling a
// function, so that it stays constant-initialised.

// Format arguments: required version, DLL name, installed version.
extern constinit const TMultiLanguageText TextVersionRequired;
extern constinit const TMultiLanguageText TextInputFileReadError;
// Name given to a new item when nothing else is at hand.
extern constinit const TMultiLanguageText TextNew;
// Material of a layer whose soil is not known.
extern constinit const TMultiLanguageText TextUndetermined;

}  // namespace vlk
