#pragma once
// The named base object of the model: soils, stress curves, profiles and the like. Its text
// form begins with the name line; descendants add their own lines after it.

#include <cstdint>
#include <string>

namespace vlk {

class TextFile;

class TDObject {
public:
    // Number -1, SkipNameLine false, empty name.
    TDObject();
    virtual ~TDObject();
    // Copies are made by the descendants' own copying constructors through Assign.
    TDObject(const TDObject&) = delete;
    TDObject& operator=(const TDObject&) = delete;

    const std::string& Name() const noexcept { return FName; }
    // Stores NewName unchanged; the naming operations of the lists name items through it.
    virtual void SetName(const std::string& NewName);
    // Copies the name (not through SetName); Number and SkipNameLine stay as they are.
    virtual void Assign(const TDObject& Source);
    // The name line: one whole line, stripped of blanks and control characters at both ends.
    // Version is the data version of the section being read; descendants convert by it.
    virtual void ReadFromFile(TextFile& F, std::int32_t& Version);
    // The name unchanged, then a line end.
    virtual void WriteToFile(TextFile& F, std::int32_t Version);
    // Two queries kept for descendants; nothing asks them.
    virtual double FloatQuery() const;
    virtual std::int32_t IntegerQuery() const;

    // ReadFromFile inside a guard: a failure sends "InputFile ReadError" to the message sink
    // and answers false.
    bool TryReadFromFile(TextFile& F, std::int32_t& Version);
    // WriteToFile inside a guard: a failure sends "InputFile WriteError" and answers false.
    bool TryWriteToFile(TextFile& F, std::int32_t Version);

    // When true, neither ReadFromFile nor WriteToFile touches the name line.
    bool SkipNameLine;
    // Identity that the owner fills: the position in a list's text, a database number.
    std::int32_t Number;

protected:
    std::string FName;
};

}  // namespace vlk
