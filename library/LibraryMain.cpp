// Runs the start-up list when the host loads the library and frees it when the host unloads it.
#include "KdZarnInterface.h"
#include "Startup.h"

namespace vlk {

namespace {

struct TLibraryLifetime {
    TLibraryLifetime() { Startup(); }
    ~TLibraryLifetime()
    {
        Shutdown();
        FinalizeKdZarnInterface();
    }
};

const TLibraryLifetime LibraryLifetime;

}  // namespace

}  // namespace vlk
