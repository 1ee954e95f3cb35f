#pragma once
// Writes and reads the "Entry" of a slope item: data points, grid, tangent lines, limits,
// piezometric lines, the line each material uses and the pressure lines.

#include "KdSerializerXMLBase.h"
#include "KdZarnDataPointSerializeXML.h"
#include "KdZarnMaterialUsesPiezSerializeXML.h"
#include "KdZarnPiezometricLineSerializeXML.h"
#include "KdZarnPressureLineSerializeXML.h"
#include "KdZarnSlipSurfaceGridSerializeXML.h"
#include "KdZarnSlipSurfaceLimitSerializeXML.h"
#include "KdZarnSlipSurfaceRadiusSerializeXML.h"
#include "KdZarnSlopeItemEntry.h"

#include <memory>

inline constexpr const char* ZarnSlopeItemEntryNodeName = "Entry";

class TDZarnSlopeItemEntrySerializeXML : public TDSerializerXMLBase {
public:
    TDZarnSlopeItemEntrySerializeXML();
    ~TDZarnSlopeItemEntrySerializeXML() override;

    void SetObject(TDZarnSlopeItemEntry* object) noexcept { FObject = object; }
    TDZarnSlopeItemEntry* GetObject() const noexcept { return FObject; }

    void ReadObject(TXmlNode node) override;
    void WriteObject(TXmlNode node) override;

private:
    TXMLSerializerField FDataPoints;
    TXMLSerializerField FDataPoint;
    TXMLSerializerField FSlipSurfaceGrid;
    TXMLSerializerField FSlipSurfaceRadius;
    TXMLSerializerField FSlipSurfaceLimit;
    TXMLSerializerField FPiezometricLines;
    TXMLSerializerField FPiezometricLine;
    TXMLSerializerField FMaterialUsesPiezs;
    TXMLSerializerField FMaterialUsesPiez;
    TXMLSerializerField FPressureLines;
    TXMLSerializerField FPressureLine;
    TXMLSerializerField FLen;
    std::unique_ptr<TDZarnDataPointSerializeXML> FDataPointSerializer;
    std::unique_ptr<TDZarnSlipSurfaceGridSerializeXML> FGridSerializer;
    std::unique_ptr<TDZarnSlipSurfaceRadiusSerializeXML> FRadiusSerializer;
    std::unique_ptr<TDZarnSlipSurfaceLimitSerializeXML> FLimitSerializer;
    std::unique_ptr<TDZarnPiezometricLineSerializeXML> FPiezometricLineSerializer;
    std::unique_ptr<TDZarnMaterialUsesPiezSerializeXML> FMaterialUsesPiezSerializer;
    std::unique_ptr<TDZarnPressureLineSerializeXML> FPressureLineSerializer;
    TDZarnSlopeItemEntry* FObject = nullptr;
};
