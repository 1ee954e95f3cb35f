#pragma once
// The "FileIdentification" element: six text attributes of a TDFileIdentification.
//
//     <tns:FileIdentification Application="..." Version="..." Company="Vandrel" License="..."
//                             Created="2010-05-01T13:45:10.250Z" Description="..."/>
//
// Application, Version, Company and Created are required, both writing and reading.

#include <string>
#include <string_view>

#include "DateTime.h"
#include "KdFileIdentification.h"
#include "KdSerializerXMLTable.h"

namespace vlk {

class EFileIdentificationSerializeXML : public EDSerializerXMLBase {
public:
    using EDSerializerXMLBase::EDSerializerXMLBase;
};

inline constexpr const char* FileIdentificationNamespacePath = "/2008/FileIdentificationDefinition";

class TDFileIdentificationSerializeXML : public TDSerializerXMLTable<TDFileIdentification> {
public:
    TDFileIdentificationSerializeXML();

    // The identification that is read or written; not owned. Null until set.
    TDFileIdentification* FileIdentification() const noexcept { return GetObject(); }
    void SetFileIdentification(TDFileIdentification* FileIdentification) noexcept
    {
        SetObject(FileIdentification);
    }

    // Raise EDSerializerXMLBase when no identification is set.
    void ReadObject(TXmlNode Node) override;
    void WriteObject(TXmlNode Node) override;

private:
    void CheckTarget() const;
};

// "2010-05-01" when the time of day is exactly zero, else "2010-05-01T13:45:10.250Z" (local
// time, although the "Z" says otherwise: the readers of peers expect it).
std::string CreatedDateToText(TDateTime Created);
// The reverse, by character positions: year 1-4, month 6-7, day 9-10; with 17 characters or
// more also hour 12-13 and minute 15-16, then second 18-19 and millisecond 21-23 (each 0 when
// not a number). Empty text gives Now(). Anything else that does not make a valid date and
// time raises EFileIdentificationSerializeXML "The created date for the File is invalid.".
TDateTime CreatedTextToDate(std::string_view Text);

}  // namespace vlk
