#include "KdZarnSlopeItemEntrySerializeXML.h"

#include "KdZarnSerializeXMLList.h"

TDZarnSlopeItemEntrySerializeXML::TDZarnSlopeItemEntrySerializeXML()
    : FDataPointSerializer(std::make_unique<TDZarnDataPointSerializeXML>()),
      FGridSerializer(std::make_unique<TDZarnSlipSurfaceGridSerializeXML>()),
      FRadiusSerializer(std::make_unique<TDZarnSlipSurfaceRadiusSerializeXML>()),
      FLimitSerializer(std::make_unique<TDZarnSlipSurfaceLimitSerializeXML>()),
      FPiezometricLineSerializer(std::make_unique<TDZarnPiezometricLineSerializeXML>()),
      FMaterialUsesPiezSerializer(std::make_unique<TDZarnMaterialUsesPiezSerializeXML>()),
      FPressureLineSerializer(std::make_unique<TDZarnPressureLineSerializeXML>())
{
    Name = ZarnSlopeItemEntryNodeName;
    Message = "No SlopeItemEntry data found";
    UseNamespacePrefix = false;
    Serializers = {FDataPointSerializer.get(),        FGridSerializer.get(),
                   FRadiusSerializer.get(),           FLimitSerializer.get(),
                   FPiezometricLineSerializer.get(),  FMaterialUsesPiezSerializer.get(),
                   FPressureLineSerializer.get()};
    AddField(FDataPoints, "DataPoints", xftString, xskChildElement, false);
    AddField(FDataPoint, ZarnDataPointNodeName, xftString, xskChildElement, false);
    AddField(FSlipSurfaceGrid, ZarnSlipSurfaceGridNodeName, xftString, xskChildElement, false);
    AddField(FSlipSurfaceRadius, ZarnSlipSurfaceRadiusNodeName, xftString, xskChildElement, false);
    AddField(FSlipSurfaceLimit, ZarnSlipSurfaceLimitNodeName, xftString, xskChildElement, false);
    AddField(FPiezometricLines, "PiezometricLines", xftString, xskChildElement, false);
    AddField(FPiezometricLine, ZarnPiezometricLineNodeName, xftString, xskChildElement, false);
    AddField(FMaterialUsesPiezs, "MaterialUsesPiezs", xftString, xskChildElement, false);
    AddField(FMaterialUsesPiez, ZarnMaterialUsesPiezNodeName, xftString, xskChildElement, false);
    AddField(FPressureLines, "PressureLines", xftString, xskChildElement, false);
    AddField(FPressureLine, ZarnPressureLineNodeName, xftString, xskChildElement, false);
    AddField(FLen, "Len", xftInteger, xskAttribute, true);
}

TDZarnSlopeItemEntrySerializeXML::~TDZarnSlopeItemEntrySerializeXML() = default;

void TDZarnSlopeItemEntrySerializeXML::WriteObject(TXmlNode node)
{
    TDZarnSlopeItemEntry& entry = ZarnSerializedObject(FObject, Message);
    WriteZarnObjectList(*this, node.AppendChild(Prefix + FDataPoints.Name), FLen, entry.DataPoints,
                        *FDataPointSerializer, FDataPoint.Name);
    FGridSerializer->SetObject(&entry.SlipSurfaceGrid);
    FGridSerializer->WriteObject(node.AppendChild(Prefix + FSlipSurfaceGrid.Name));
    FRadiusSerializer->SetObject(&entry.SlipSurfaceRadius);
    FRadiusSerializer->WriteObject(node.AppendChild(Prefix + FSlipSurfaceRadius.Name));
    FLimitSerializer->SetObject(&entry.SlipSurfaceLimit);
    FLimitSerializer->WriteObject(node.AppendChild(Prefix + FSlipSurfaceLimit.Name));
    WriteZarnObjectList(*this, node.AppendChild(Prefix + FPiezometricLines.Name), FLen, entry.PiezometricLines,
                        *FPiezometricLineSerializer, FPiezometricLine.Name);
    WriteZarnObjectList(*this, node.AppendChild(Prefix + FMaterialUsesPiezs.Name), FLen, entry.MaterialUsesPiezs,
                        *FMaterialUsesPiezSerializer, FMaterialUsesPiez.Name);
    WriteZarnObjectList(*this, node.AppendChild(Prefix + FPressureLines.Name), FLen, entry.PressureLines,
                        *FPressureLineSerializer, FPressureLine.Name);
}

void TDZarnSlopeItemEntrySerializeXML::ReadObject(TXmlNode node)
{
    TDZarnSlopeItemEntry& entry = ZarnSerializedObject(FObject, Message);
    ReadZarnObjectListByChildren(node.FindDescendant(Prefix + FDataPoints.Name), entry.DataPoints,
                                 *FDataPointSerializer);
    if (const TXmlNode grid = node.FindDescendant(Prefix + FSlipSurfaceGrid.Name)) {
        FGridSerializer->SetObject(&entry.SlipSurfaceGrid);
        FGridSerializer->ReadObject(grid);
    }
    if (const TXmlNode radius = node.FindDescendant(Prefix + FSlipSurfaceRadius.Name)) {
        FRadiusSerializer->SetObject(&entry.SlipSurfaceRadius);
        FRadiusSerializer->ReadObject(radius);
    }
    if (const TXmlNode limit = node.FindDescendant(Prefix + FSlipSurfaceLimit.Name)) {
        FLimitSerializer->SetObject(&entry.SlipSurfaceLimit);
        FLimitSerializer->ReadObject(limit);
    }
    ReadZarnObjectListByChildren(node.FindDescendant(Prefix + FPiezometricLines.Name), entry.PiezometricLines,
                                 *FPiezometricLineSerializer);
    ReadZarnObjectListByChildren(node.FindDescendant(Prefix + FMaterialUsesPiezs.Name), entry.MaterialUsesPiezs,
                                 *FMaterialUsesPiezSerializer);
    ReadZarnObjectListByChildren(node.FindDescendant(Prefix + FPressureLines.Name), entry.PressureLines,
                                 *FPressureLineSerializer);
}
