#include "KdZarnCalculationContainer.h"

#include "KdFileVersion.h"
#include "KdGeometry.h"
#include "KdLerkTralkSerializeXMLDoc.h"
#include "KdZarnCreateSlopeWProject.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace vlk {

TDZarnCalculationContainer::TDZarnCalculationContainer()
{
    if (FileVersionData) FileVersionData->Clear();
}

void TDZarnCalculationContainer::Execute(const char* Input)
{
    // Declared in this order so that they are freed the other way round: the document refers
    // to the conversion's profile, the conversion to the geometry. Only a two-dimensional
    // input has a geometry of its own.
    std::unique_ptr<TDGeometry> geometry;
    const auto conversion = std::make_unique<TDZarnCreateSLopeWProject>();
    const auto document = std::make_unique<TDLerkTralkSerializeXMLDoc>();
    try {
        document->SetProfile(*conversion->Profile);
        // The caller's bytes are parsed where they stand.
        document->ReadFromText(Input ? std::string_view(Input) : std::string_view());
    } catch (...) {
        // The caller gets one message for every way an input cannot be read.
        throw EDZarnCalculationContainerError("Could not deserialize XML Input file");
    }
    // The document is done with once read: its lines and names move on.
    TDLerkTralkSerializeXML& input = document->LerkTralkSerializer();
    conversion->SurfaceLine = std::move(input.SurfaceLine);
    conversion->SoilDBName = std::move(input.SoilDBName);
    conversion->ExternalPLLines = std::move(input.ExternalPLLines);
    conversion->OutputFileName = std::move(input.TralkFileName);
    conversion->ZoneAreas = document->GetZoneAreas();
    conversion->TrafficLoad = document->GetTrafficLoad();
    conversion->GridPosition = document->GetGridPosition();
    const TGeometryCreationOptions options = document->GetGeometryCreationOptions();
    switch (options.SoilGeometryType) {
        case SoilGeometry1D:
            // Without one the profile would be the reset one, with a soil nobody chose.
            if (!document->ProfileSerializer().Present)
                throw EDZarnCalculationContainerError("No profile found");
            conversion->Execute(SoilGeometry1D, 1);
            break;
        case SoilGeometry2D:
            geometry = std::make_unique<TDGeometry>();
            ReadGeometryFile(options.SoilGeometry2DFilename, *geometry);
            conversion->MaterialForDike = options.MaterialForDike;
            conversion->InputGeometry = geometry.get();
            conversion->InputGeometryFileName = options.SoilGeometry2DFilename;
            conversion->Execute(SoilGeometry2D, 1);
            break;
        default:
            throw EDZarnCalculationContainerError("Unknow Soilgeometry type");
    }
}

void TDZarnCalculationContainer::ReadGeometryFile(const std::string& FileName, TDGeometry& Geometry)
{
    try {
        // Whether data were found shows in the boundaries below.
        Geometry.LoadFromFile(FileName);
    } catch (...) {
        throw EDZarnCalculationContainerError("Could not read Geometry Input file " + FileName);
    }
    if (!Geometry.IsValid() || Geometry.BoundaryCount() <= 0)
        throw EDZarnCalculationContainerError("Geometry Input file " + FileName +
                                              " contains invalid data or is empty.");
}

}  // namespace vlk
