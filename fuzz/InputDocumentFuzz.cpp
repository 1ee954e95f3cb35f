// The input document through the library's export, as a host hands it over: every call answers
// 0 with no message or 6 with one, whatever the text.
#include "FuzzSupport.h"

#include "KdGeometry1DBase.h"
#include "KdLerkTralkSerializeXMLDoc.h"
#include "VorqLerkSlopeW.h"

#include <cstring>
#include <filesystem>

using namespace vlk;

namespace {

// A conversion writes the file that the document names. Only a plain name may reach the
// library here, and the call runs in the scratch folder, so that no input writes elsewhere.
bool WritesOnlyIntoTheCurrentFolder(const std::string& Input)
{
    TDGeometry1DBase profile;
    TDLerkTralkSerializeXMLDoc document;
    document.SetProfile(profile);
    if (!ReadSucceeds([&] { document.ReadFromString(Input); })) return true;
    const std::string name = document.GetTralkFileName();
    return name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

}  // namespace

VLK_FUZZ_TARGET(input)
{
    if (!WritesOnlyIntoTheCurrentFolder(input)) return;
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::current_path(ScratchFolder());
    const std::int32_t result = CreateSlopeWProject(input.c_str());
    const char* message = GetErrorMessage();
    std::filesystem::current_path(home);
    ClearScratchFolder();

    FuzzCheck(result == 0 || result == 6, "the call answered neither 0 nor 6", std::to_string(result));
    FuzzCheck(message != nullptr, "the message is a null pointer");
    if (result == 6)
        FuzzCheck(std::strlen(message) > 0, "a failed call left no message");
    else
        FuzzCheck(std::strlen(message) == 0, "a call that succeeded left a message", message);
}
