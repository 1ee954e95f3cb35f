/*
 * Maps a TDFileIdentification to and from XML attributes by a table of fields, which the base
 * class walks in both directions. Created is the one field that needs converting, by the two date
 * functions here. The caller must set the identification before reading or writing.
 */
#include "KdFileIdentificationSerializeXML.h"

#include <cmath>

#include "KdSerializerXMLFunctions.h"
#include "RunTime.h"

namespace vlk {

namespace {

constexpr const char* InvalidCreatedDate = "The created date for the File is invalid.";

}  // namespace

std::string CreatedDateToText(TDateTime Created)
{
    int year, month, day, hour, minute, second, millisecond;
    DecodeDateTime(Created, year, month, day, hour, minute, second, millisecond);
    // The test is on the unrounded value, so a moment just before midnight that rounds up to the
    // next day is still written with its time, as T00:00:00.000Z.
    if (Created - std::trunc(Created) == 0) return Format("%.4d-%.2d-%.2d", {year, month, day});
    return Format("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ",
                  {year, month, day, hour, minute, second, millisecond});
}

TDateTime CreatedTextToDate(std::string_view Text)
{
    if (Text.empty()) return Now();
    try {
        // Copy counts from 1. The characters between the numbers are skipped unchecked, so other
        // separators read just as well.
        const int year = StrToInt(Copy(Text, 1, 4));
        const int month = StrToInt(Copy(Text, 6, 2));
        const int day = StrToInt(Copy(Text, 9, 2));
        int hour = 0, minute = 0, second = 0, millisecond = 0;
        if (Text.size() >= 17) {
            hour = StrToInt(Copy(Text, 12, 2));
            minute = StrToInt(Copy(Text, 15, 2));
            second = StrToIntDef(Copy(Text, 18, 2), 0);
            millisecond = StrToIntDef(Copy(Text, 21, 3), 0);
        }
        const TDateTime date = EncodeDate(year, month, day);
        // For 29 December 1899, 06:00, date is -1 and time 0.25, which must join to -1.25.
        const TDateTime time = EncodeTime(hour, minute, second, millisecond);
        // Before 30 December 1899 the days count down while the time of day still counts up.
        return date < 0 ? date - time : date + time;
    } catch (const Exception&) {
        // Bad digits and impossible dates or times all end here, so callers meet a single error
        // for a bad text.
        throw EFileIdentificationSerializeXML(InvalidCreatedDate);
    }
}

namespace {

using TId = TDFileIdentification;

// The last column marks the attributes that are required.
constexpr TXMLFieldRow<TId> Fields[] = {
    {"Application", &TId::Application, xskAttribute, true},
    {"Version", &TId::Version, xskAttribute, true},
    {"Company", &TId::Company, xskAttribute, true},
    {"License", &TId::License, xskAttribute, false},
    {"Created",
     TXMLTextAccess<TId>{[](const TId& Id) { return CreatedDateToText(Id.Created); },
                         [](TId& Id, const std::string& Text) { Id.Created = CreatedTextToDate(Text); }},
     xskAttribute, true},
    {"Description", &TId::Description, xskAttribute, false},
};

}  // namespace

TDFileIdentificationSerializeXML::TDFileIdentificationSerializeXML()
    : TDSerializerXMLTable("FileIdentification", "No file identification found",
                           MakeNamespaceURI(FileIdentificationNamespacePath), Fields)
{}

void TDFileIdentificationSerializeXML::CheckTarget() const
{
    // Runs before the table code, which reaches the fields through this object.
    if (!GetObject()) throw EDSerializerXMLBase("No file identification to read or write.");
}

void TDFileIdentificationSerializeXML::WriteObject(TXmlNode Node)
{
    CheckTarget();
    TDSerializerXMLTable::WriteObject(Node);
}

void TDFileIdentificationSerializeXML::ReadObject(TXmlNode Node)
{
    CheckTarget();
    TDSerializerXMLTable::ReadObject(Node);
}

}  // namespace vlk
