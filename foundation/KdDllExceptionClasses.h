#pragma once
// The errors of loading DLLs and checking their versions.

#include "RunTime.h"

namespace vlk {

// A DLL is older than required.
class EGEFLibError : public Exception {
public:
    using Exception::Exception;
};

// The system reported an error; its code is the help context.
class EDllWindowsError : public Exception {
public:
    EDllWindowsError(std::string Message, int HelpContext)
        : Exception(std::move(Message)), FHelpContext(HelpContext)
    {}
    int HelpContext() const noexcept { return FHelpContext; }

private:
    int FHelpContext;
};

// A DLL cannot be loaded.
class EDllGeneralError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace vlk
