/*
 * One thread_local integer backs both functions, so setting it leaves other threads' values alone.
 */
#include "ThreadLocale.h"

namespace vlk {

namespace {

thread_local int GThreadLocale = LocaleSystemDefault;

}  // namespace

int GetThreadLocale() noexcept { return GThreadLocale; }

bool SetThreadLocale(int Locale) noexcept
{
    if (Locale <= 0) return false;
    GThreadLocale = Locale;
    return true;
}

}  // namespace vlk
