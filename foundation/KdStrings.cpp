/*
 * Holds the built-in texts and picks one slot by a process-wide index, which is read at each call:
 * a language change affects the next text fetched, not strings already returned.
 */
#include "KdStrings.h"

namespace vlk {

int InterfaceLanguageIndex = 0;
int OutputLanguageIndex = 0;

std::string TMultiLanguageText::operator[](int Language) const
{
    // Must precede the cast, which would turn -1 into a huge index; -1 and 5 both become slot 1.
    if (Language < 0 || Language >= LanguageSlotCount) Language = LanguageEnglish;
    const char* text = Texts[static_cast<std::size_t>(Language)];
    // Constructing a std::string from a null pointer is undefined, hence the test.
    return text ? std::string(text) : std::string();
}

std::string InterfaceText(const TMultiLanguageText& Text) { return Text[InterfaceLanguageIndex]; }

std::string OutputText(const TMultiLanguageText& Text) { return Text[OutputLanguageIndex]; }

// A reworded translation must keep its three %s in the same order, since every slot receives the
// same arguments.
constinit const TMultiLanguageText TextVersionRequired{{
    "Versie %s of hoger van %s nodig, terwijl versie %s is geïnstalleerd",
    "Version %s or higher of %s required, while version %s is installed",
    "Version %s or higher of %s required, while version %s is installed",
    "Version %s or higher of %s required, while version %s is installed",
    "Version %s or higher of %s required, while version %s is installed",
}};

constinit const TMultiLanguageText TextInputFileReadError{{
    "Invoerbestand leesfout",
    "InputFile ReadError",
    "InputFile ReadError",
    "Erreur de lecture du fichier d'entrée",
    "InputFile ReadError",
}};

constinit const TMultiLanguageText TextNew{{"Nieuw", "New", "New", "Nouveau", "New"}};

constinit const TMultiLanguageText TextUndetermined{{
    "Onbepaald",
    "Undetermined",
    "Undetermined",
    "Indéterminé",
    "Undetermined",
}};

}  // namespace vlk
