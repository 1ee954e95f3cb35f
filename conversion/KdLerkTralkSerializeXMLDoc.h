#pragma once
// The input document of one conversion call: root "LerkTralkDoc" with the parts
// "FileIdentification", "LerkTralkInput" and "Profile" (and "Geometry2DSectionInput" when that
// part is selected, which the library never does).
//
//     TDLerkTralkSerializeXMLDoc document;
//     document.SetProfile(profile);       // the Profile part reads into the caller's profile
//     document.ReadFromString(text);      // raises EDSerializeXMLDocBase when unreadable
//     TSurfaceLine line = document.GetSurfaceLine();
//
// A part whose element is missing, or has neither attributes nor children, is skipped: its
// values stay as they were. Elements are found by "tns:" + part name anywhere below a root of
// any name; the groups of a part by the prefix that the root binds to the part's namespace.

#include "KdGeometry1DBase.h"
#include "KdGeometry1DBaseSerializeXML.h"
#include "KdGeometry2DSectionSerializeXML.h"
#include "KdLerkStabilityTypes.h"
#include "KdLerkTralkSerializeXML.h"
#include "KdSerializeXMLDocBaseWithFileIdentification.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vlk {

inline constexpr const char* LerkTralkDocRootName = "LerkTralkDoc";
inline constexpr const char* LerkTralkDocNamespacePath = "/2008/LerkTralkDocDefinition";

// Flags of the part selection.
inline constexpr std::uint8_t LerkTralkPartInput = 1;
inline constexpr std::uint8_t LerkTralkPartGeometry2DSection = 2;
inline constexpr std::uint8_t LerkTralkPartProfile = 4;

class TDLerkTralkSerializeXMLDoc : public TDSerializeXMLDocBaseWithFileIdentification {
public:
    // Selects the input and the profile.
    TDLerkTralkSerializeXMLDoc();
    ~TDLerkTralkSerializeXMLDoc() override;

    // The Profile part reads into and writes from this profile from now on; not owned, and it
    // must outlive the document's reading and writing.
    void SetProfile(TDGeometry1DBase& Profile) noexcept;

    // Any failure (no XML, a required text missing, a duplicate special-layer id) raises
    // EDSerializeXMLDocBase "The input XML string is unreadable." + CR LF + the reason.
    void ReadFromString(const std::string& Text) override;
    // The same from bytes that need no string of their own.
    void ReadFromText(std::string_view Text);
    // The document with the file identification as it stands: its Version is the caller's,
    // not this library's. A required text that is empty raises EDSerializerXMLBase.
    std::string WriteToString() override;

    std::uint8_t GetPartSelection() const noexcept { return FPartSelection; }
    void SetPartSelection(std::uint8_t Selection) noexcept { FPartSelection = Selection; }
    // The number of selected parts among input, section and profile.
    std::int32_t CountSelectedParts() const noexcept;
    // The file identification, then the selected parts: input, profile, section.
    TSerializers BuildPartList() const;

    TSurfaceLine GetSurfaceLine() const { return FInput->SurfaceLine; }
    TExternalPLLines GetExternalPLLines() const { return FInput->ExternalPLLines; }
    std::string GetSoilDBName() const { return FInput->SoilDBName; }
    // The SLOPE/W project file to write.
    std::string GetTralkFileName() const { return FInput->TralkFileName; }
    double GetMinimalCircleDepth() const noexcept { return FInput->MinimalCircleDepth; }
    TShearStrengthModel GetShearStrength() const noexcept { return FInput->ShearStrength; }
    TSearchMethod GetSearchMethod() const noexcept { return FInput->SearchMethod; }
    TCalculationModel GetCalculationModel() const noexcept { return FInput->CalculationModel; }
    bool GetProbabilistic() const noexcept { return FInput->Probabilistic; }
    TZoneAreas GetZoneAreas() const noexcept { return FInput->ZoneAreas; }
    TTrafficLoad GetTrafficLoad() const noexcept { return FInput->TrafficLoad; }
    TGridPosition GetGridPosition() const noexcept { return FInput->GridPosition; }
    TSheetPiling GetSheetPiling() const noexcept { return FInput->SheetPiling; }
    TGeometryCreationOptions GetGeometryCreationOptions() const { return FInput->GeometryCreationOptions; }
    TZonesType GetZonesType() const noexcept { return FInput->ZonesType; }
    TForbiddenZone GetForbiddenZone() const noexcept { return FInput->ForbiddenZone; }

    // The parts, for a writer that fills them.
    TDLerkTralkSerializeXML& LerkTralkSerializer() const noexcept { return *FInput; }
    TDGeometry1DBaseSerializeXML& ProfileSerializer() const noexcept { return *FProfile; }
    TDGeometry2DSectionSerializeXML& Geometry2DSectionSerializer() const noexcept
    {
        return *FGeometry2DSection;
    }

private:
    std::unique_ptr<TDLerkTralkSerializeXML> FInput;
    std::unique_ptr<TDGeometry1DBaseSerializeXML> FProfile;
    std::unique_ptr<TDGeometry2DSectionSerializeXML> FGeometry2DSection;
    std::uint8_t FPartSelection = LerkTralkPartInput | LerkTralkPartProfile;
};

}  // namespace vlk
