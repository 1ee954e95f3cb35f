/*
 * Gives each model object a name and a text form that is just its name line, which derived classes
 * can extend. The Try methods wrap the virtual read and write, turning any exception into a
 * message and false, so a list can carry on with its next item.
 */
#include "KdObject.h"

#include "MessageSink.h"
#include "RunTime.h"
#include "TextFile.h"

namespace vlk {

// Shown whatever the interface language: the texts predate the translations.
static constexpr char InputFileReadError[] = "InputFile ReadError";
static constexpr char InputFileWriteError[] = "InputFile WriteError";

TDObject::TDObject() : SkipNameLine(false), Number(-1), FName() {}

TDObject::~TDObject() = default;

void TDObject::SetName(const std::string& NewName) { FName = NewName; }

// Copies the name only; Number and SkipNameLine keep the target's own values.
void TDObject::Assign(const TDObject& Source) { FName = Source.FName; }

void TDObject::ReadFromFile(TextFile& F, std::int32_t& /*Version*/)
{
    // Must hold the same value for reading as for writing, or the following lines shift by one.
    if (SkipNameLine) return;
    SetName(Trim(F.ReadLine()));
}

void TDObject::WriteToFile(TextFile& F, std::int32_t /*Version*/)
{
    if (SkipNameLine) return;
    F.WriteLine(FName);
}

double TDObject::FloatQuery() const { return 0.0; }

std::int32_t TDObject::IntegerQuery() const { return 0; }

bool TDObject::TryReadFromFile(TextFile& F, std::int32_t& Version)
{
    try {
        ReadFromFile(F, Version);
        return true;
    } catch (...) {
        ShowMessageText(InputFileReadError);
        return false;
    }
}

bool TDObject::TryWriteToFile(TextFile& F, std::int32_t Version)
{
    try {
        WriteToFile(F, Version);
        return true;
    } catch (...) {
        ShowMessageText(InputFileWriteError);
        return false;
    }
}

}  // namespace vlk
