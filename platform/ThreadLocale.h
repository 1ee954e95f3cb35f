#pragma once

namespace vlk {
// Stands in for the Windows thread locale: a locale identifier per thread, kept as data. It
// changes nothing else; number and date texts never depend on it (nor on the C locale).

// English (United States) and the others the settings choose from.
inline constexpr int LocaleDutchNetherlands = 1043;
inline constexpr int LocaleEnglishUnitedStates = 1033;
inline constexpr int LocaleGermanGermany = 1031;
inline constexpr int LocaleFrenchFrance = 1036;
// The system default locale, what a thread has before anything sets it.
inline constexpr int LocaleSystemDefault = 2048;

int GetThreadLocale() noexcept;
// False, and nothing changes, for an identifier that is no locale (not above 0).
bool SetThreadLocale(int Locale) noexcept;

}  // namespace vlk
