#pragma once
// The Windows build is tested without a Firebird client (fbclient.dll): there a test that
// needs the engine is skipped and says why. Elsewhere the client must load, so nothing skips.

#include "FirebirdEngine.h"

#include <gtest/gtest.h>

#include <string>

inline bool FirebirdClientLoads()
{
#if defined(_WIN32)
    std::string reason;
    return vlk::LoadFirebirdClient(reason) != nullptr;
#else
    return true;
#endif
}

#define VLK_SKIP_WITHOUT_FIREBIRD()                                                                      \
    do {                                                                                                 \
        if (!FirebirdClientLoads()) GTEST_SKIP() << "no Firebird client (fbclient.dll) on this machine"; \
    } while (0)
