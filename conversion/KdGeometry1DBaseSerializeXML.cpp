#include "KdGeometry1DBaseSerializeXML.h"

#include "RunTime.h"

#include <iterator>
#include <string>
#include <string_view>

TDGeometry1DBaseSerializeXML::TDGeometry1DBaseSerializeXML() { CreateOwnProfile(); }

TDGeometry1DBaseSerializeXML::~TDGeometry1DBaseSerializeXML() { FreeOwnProfile(); }

void TDGeometry1DBaseSerializeXML::CreateOwnProfile()
{
    FOwnProfile = std::make_unique<TDGeometry1DBase>();
    FProfile = FOwnProfile.get();
}

void TDGeometry1DBaseSerializeXML::FreeOwnProfile()
{
    if (FProfile == FOwnProfile.get()) FProfile = nullptr;
    FOwnProfile.reset();
}

// --- Reading ----------------------------------------------------------------------------

void TDGeometry1DBaseSerializeXML::ReadLayer(TXmlNode node, std::int32_t index)
{
    TDGeometry1DBase& profile = GetProfile();
    // The layer's attributes are looked up once for all its fields.
    const TXMLSerializerField* const fields[] = {&FID,      &FSoilID,  &FTopLevel, &FExcessPorePressureAtTop,
                                                 &FExcessPorePressureAtBottom, &FOCRValue, &FPlAtTop, &FPlAtBottom};
    TXMLFieldSource sources[std::size(fields)];
    FindFieldSources(node, fields, sources);
    std::string text;
    ReadField(node, FID, text, &sources[0]);
    profile.SetLayerId(index, text);
    ReadField(node, FSoilID, text, &sources[1]);
    profile.SetMaterialName(index, text);
    double value = 0.0;
    ReadField(node, FTopLevel, value, &sources[2]);
    profile.SetTopLevel(index, value);
    ReadField(node, FExcessPorePressureAtTop, value, &sources[3]);
    profile.SetExcessPorePressureAtTop(index, value);
    ReadField(node, FExcessPorePressureAtBottom, value, &sources[4]);
    profile.SetExcessPorePressureAtBottom(index, value);
    ReadField(node, FOCRValue, value, &sources[5]);
    profile.SetOCRValue(index, value);
    std::int32_t number = 0;
    ReadField(node, FPlAtTop, number, &sources[6]);
    profile.SetPLAtTop(index, number);
    ReadField(node, FPlAtBottom, number, &sources[7]);
    profile.SetPLAtBottom(index, number);
}

void TDGeometry1DBaseSerializeXML::ReadObject(TXmlNode node)
{
    TDGeometry1DBase& profile = GetProfile();
    const TXMLSerializerField* const fields[] = {&FName,       &FXCoordinate,         &FYCoordinate,
                                                 &FPhreaticLevel, &FHasPhreaticLevel, &FBottomLevel,
                                                 &FInBetweenSandLayerId, &FInfiltrationLayerId, &FBottomSandLayerId};
    TXMLFieldSource sources[std::size(fields)];
    FindFieldSources(node, fields, sources);
    std::string text;
    ReadField(node, FName, text, &sources[0]);
    profile.SetName(text);
    ReadField(node, FXCoordinate, profile.XCoordinate, &sources[1]);
    ReadField(node, FYCoordinate, profile.YCoordinate, &sources[2]);
    ReadField(node, FPhreaticLevel, profile.PhreaticLevel, &sources[3]);
    ReadField(node, FHasPhreaticLevel, profile.HasPhreaticLevel, &sources[4]);
    double bottom = 0.0;
    ReadField(node, FBottomLevel, bottom, &sources[5]);
    profile.SetBottomLevel(bottom);

    // Documents spell the layers element with and without the profile's prefix; without comes
    // first. Both are looked for in one walk.
    const std::string prefixed = Prefix + FLayersRecord.Name;
    const std::string_view names[] = {FLayersRecord.Name, prefixed};
    TXmlNode found[std::size(names)];
    node.FindDescendants(names, found);
    const TXmlNode layers = found[0] ? found[0] : found[1];
    if (layers) {
        // A walk from child to child, so that a long profile reads in linear time.
        const std::int32_t count = XMLChildCount(layers);
        profile.SetLayerCount(count);
        TXmlNode child = layers.FirstChild();
        for (std::int32_t i = 0; i < count; ++i, child = child.NextSibling()) ReadLayer(child, i);
    }

    ReadField(node, FInBetweenSandLayerId, text, &sources[6]);
    profile.SetInBetweenSandLayerIndex(profile.IndexOfLayerId(text));
    ReadField(node, FInfiltrationLayerId, text, &sources[7]);
    profile.SetInfiltrationLayerIndex(profile.IndexOfLayerId(text));
    ReadField(node, FBottomSandLayerId, text, &sources[8]);
    profile.SetBottomSandLayerIndex(profile.IndexOfLayerId(text));
}

// --- Writing ----------------------------------------------------------------------------

void TDGeometry1DBaseSerializeXML::WriteLayer(TXmlNode node, std::int32_t index)
{
    const TDGeometry1DBase& profile = GetProfile();
    WriteField(node, FID, profile.GetLayerId(index));
    WriteField(node, FSoilID, profile.GetMaterialName(index));
    WriteField(node, FTopLevel, profile.GetTopLevel(index));
    WriteField(node, FExcessPorePressureAtTop, profile.GetExcessPorePressureAtTop(index));
    WriteField(node, FExcessPorePressureAtBottom, profile.GetExcessPorePressureAtBottom(index));
    WriteField(node, FOCRValue, profile.GetOCRValue(index));
    WriteField(node, FPlAtTop, profile.GetPLAtTop(index));
    WriteField(node, FPlAtBottom, profile.GetPLAtBottom(index));
}

void TDGeometry1DBaseSerializeXML::WriteObject(TXmlNode node)
{
    TDGeometry1DBase& profile = GetProfile();
    profile.AssignDefaultLayerIds();
    WriteField(node, FName, profile.Name());
    WriteField(node, FXCoordinate, profile.XCoordinate);
    WriteField(node, FYCoordinate, profile.YCoordinate);
    WriteField(node, FPhreaticLevel, profile.PhreaticLevel);
    WriteField(node, FHasPhreaticLevel, profile.HasPhreaticLevel);
    // As stored: an open bottom must not turn into its extreme stand-in value.
    WriteField(node, FBottomLevel, profile.BottomLevel);
    // An optional text that is empty is left out, so an index without layer writes nothing.
    WriteField(node, FInBetweenSandLayerId, profile.GetLayerId(profile.GetInBetweenSandLayerIndex()));
    WriteField(node, FInfiltrationLayerId, profile.GetLayerId(profile.GetInfiltrationLayerIndex()));
    WriteField(node, FBottomSandLayerId, profile.GetLayerId(profile.GetBottomSandLayerIndex()));

    if (profile.GetLayerCount() > 0) {
        TXmlNode layers = node.AppendChild(Prefix + FLayersRecord.Name);
        const std::string layerName = Prefix + FLayerRecord.Name;
        for (std::int32_t i = 0; i < profile.GetLayerCount(); ++i) WriteLayer(layers.AppendChild(layerName), i);
    }
}
