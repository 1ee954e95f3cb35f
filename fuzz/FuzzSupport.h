#pragma once
// What every fuzz target shares. A target is one source file:
//
//     #include "FuzzSupport.h"
//     VLK_FUZZ_TARGET(input)
//     {
//         const std::string path = PutScratchFile("fuzz.geo", input);  // a reader of files
//         TDThing first;
//         if (!ReadSucceeds([&] { first.LoadFromFile(path); })) return;   // refusing is allowed
//         MustSucceed("what was read cannot be written", [&] { first.SaveToFile(path); });
//         TDThing second;
//         MustSucceed("the written file does not read back", [&] { second.LoadFromFile(path); });
//         FuzzCheckSameText(Written(first), Written(second), "the written file reads back otherwise");
//     }
//
// plus one vlk_add_fuzz_target line in fuzz/CMakeLists.txt, a seed folder fuzz/corpus/NAME and,
// where it helps, a dictionary fuzz/dict/NAME.dict. Before the first input the library's
// start-up list has run, the message sink is silent and the registry store lives in a scratch
// folder of the process.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

// Stops the run as a fault, naming what did not hold; libFuzzer keeps the input that did it.
[[noreturn]] void FuzzFault(std::string_view What, std::string_view Detail = {});

inline void FuzzCheck(bool Holds, std::string_view What, std::string_view Detail = {})
{
    if (!Holds) FuzzFault(What, Detail);
}

// Two texts that must be equal; a fault shows where they part.
void FuzzCheckSameText(const std::string& Expected, const std::string& Actual, std::string_view What);

// Runs a read of outside input. True when it succeeded; false when it refused the input with
// one of the library's own errors, which is a reader's right. Any other exception (a standard
// library error, an allocation that failed) is a fault.
template <class F>
bool ReadSucceeds(F&& Read);

// The same for a step that must not refuse: every exception is a fault.
template <class F>
void MustSucceed(std::string_view What, F&& Step);

// The writer refuses a text that no XML reader takes (a control character, bytes that are not
// UTF-8) although the reader let it in: such a document cannot be written, and that is no fault.
inline bool IsTextRefusal(const std::exception& E)
{
    return std::string_view(E.what()).find("holds a control character or bytes that are not UTF-8") !=
           std::string_view::npos;
}

// How a writing step ended: written, refused by the writer's text check (not a fault), or
// failed with another error of the library's own.
enum class TWriteOutcome { Written, Refused, Failed };
template <class F>
TWriteOutcome WriteUnlessRefused(F&& Write);

// The scratch folder of this process, with a trailing '/'.
const std::string& ScratchFolder();
// Writes Bytes to a file of that name in the scratch folder and answers its path.
std::string PutScratchFile(std::string_view Name, std::string_view Bytes);
// The bytes of a file; a file that cannot be read is a fault.
std::string ScratchFileBytes(const std::string& Path);
// Removes everything in the scratch folder.
void ClearScratchFolder();

// Text with every CR LF as LF: a line end inside an XML text reads back as LF, as XML has it.
std::string WithLineEndsAsLF(std::string_view Text);

// The lines of a text as the library's text files read them (LF or CR LF).
std::vector<std::string> TextLines(const std::string& Text);

// --- Plumbing of the macro ---------------------------------------------------------------

void PrepareFuzzing();
// After each input: the messages the sink kept are let go, so that each input frees what it
// allocated and libFuzzer does not look for leaks after every input that reported something.
void FinishInput();
[[noreturn]] void FuzzUnexpectedException(std::string_view What);
// The message of the exception being handled.
std::string CurrentExceptionText();
bool IsLibraryError(const std::exception& E) noexcept;

template <class F>
bool ReadSucceeds(F&& Read)
{
    try {
        Read();
        return true;
    } catch (const std::exception& e) {
        if (IsLibraryError(e)) return false;
        FuzzUnexpectedException("the reader raised an error that is not the library's own");
    } catch (...) {
        FuzzUnexpectedException("the reader raised something that is no exception");
    }
}

template <class F>
TWriteOutcome WriteUnlessRefused(F&& Write)
{
    bool refused = false;
    const bool succeeded = ReadSucceeds([&] {
        try {
            Write();
        } catch (const std::exception& e) {
            if (!IsTextRefusal(e)) throw;
            refused = true;
        }
    });
    if (!succeeded) return TWriteOutcome::Failed;
    return refused ? TWriteOutcome::Refused : TWriteOutcome::Written;
}

template <class F>
void MustSucceed(std::string_view What, F&& Step)
{
    try {
        Step();
    } catch (...) {
        FuzzUnexpectedException(What);
    }
}

#define VLK_FUZZ_TARGET(input)                                                        \
    static void VlkFuzzOne(const std::string& input);                                 \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                \
    {                                                                                 \
        PrepareFuzzing();                                                             \
        return 0;                                                                     \
    }                                                                                 \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) \
    {                                                                                 \
        VlkFuzzOne(std::string(reinterpret_cast<const char*>(data), size));           \
        FinishInput();                                                                \
        return 0;                                                                     \
    }                                                                                 \
    static void VlkFuzzOne(const std::string& input)
