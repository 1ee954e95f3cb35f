#include "KdGeometry1DBaseSerializeXML.h"

#include "RunTime.h"

#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

namespace {

// The order of the look-ups below.
enum : std::size_t {
    pfName,
    pfXCoordinate,
    pfYCoordinate,
    pfPhreaticLevel,
    pfHasPhreaticLevel,
    pfBottomLevel,
    pfInBetweenSandLayerId,
    pfInfiltrationLayerId,
    pfBottomSandLayerId
};
enum : std::size_t {
    lfID,
    lfSoilID,
    lfTopLevel,
    lfExcessPorePressureAtTop,
    lfExcessPorePressureAtBottom,
    lfOCRValue,
    lfPlAtTop,
    lfPlAtBottom
};

}  // namespace

TDGeometry1DBaseSerializeXML::TDGeometry1DBaseSerializeXML()
    : FProfileLookup(std::initializer_list<const TXMLSerializerField*>{
          &FName, &FXCoordinate, &FYCoordinate, &FPhreaticLevel, &FHasPhreaticLevel, &FBottomLevel,
          &FInBetweenSandLayerId, &FInfiltrationLayerId, &FBottomSandLayerId}),
      FLayerLookup(std::initializer_list<const TXMLSerializerField*>{
          &FID, &FSoilID, &FTopLevel, &FExcessPorePressureAtTop, &FExcessPorePressureAtBottom, &FOCRValue,
          &FPlAtTop, &FPlAtBottom})
{
    CreateOwnProfile();
}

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

void TDGeometry1DBaseSerializeXML::ReadLayer(TXmlNode Node, std::int32_t Index)
{
    TDGeometry1DBase& profile = GetProfile();
    const std::span<const TXMLFieldSource> sources = FLayerLookup.Find(Node);
    std::string text;
    ReadField(Node, FID, text, &sources[lfID]);
    profile.SetLayerId(Index, text);
    ReadField(Node, FSoilID, text, &sources[lfSoilID]);
    profile.SetMaterialName(Index, text);
    double value = 0.0;
    ReadField(Node, FTopLevel, value, &sources[lfTopLevel]);
    profile.SetTopLevel(Index, value);
    ReadField(Node, FExcessPorePressureAtTop, value, &sources[lfExcessPorePressureAtTop]);
    profile.SetExcessPorePressureAtTop(Index, value);
    ReadField(Node, FExcessPorePressureAtBottom, value, &sources[lfExcessPorePressureAtBottom]);
    profile.SetExcessPorePressureAtBottom(Index, value);
    ReadField(Node, FOCRValue, value, &sources[lfOCRValue]);
    profile.SetOCRValue(Index, value);
    std::int32_t number = 0;
    ReadField(Node, FPlAtTop, number, &sources[lfPlAtTop]);
    profile.SetPLAtTop(Index, number);
    ReadField(Node, FPlAtBottom, number, &sources[lfPlAtBottom]);
    profile.SetPLAtBottom(Index, number);
}

void TDGeometry1DBaseSerializeXML::ReadObject(TXmlNode Node)
{
    TDGeometry1DBase& profile = GetProfile();
    const std::span<const TXMLFieldSource> sources = FProfileLookup.Find(Node);
    std::string text;
    ReadField(Node, FName, text, &sources[pfName]);
    profile.SetName(text);
    ReadField(Node, FXCoordinate, profile.XCoordinate, &sources[pfXCoordinate]);
    ReadField(Node, FYCoordinate, profile.YCoordinate, &sources[pfYCoordinate]);
    ReadField(Node, FPhreaticLevel, profile.PhreaticLevel, &sources[pfPhreaticLevel]);
    ReadField(Node, FHasPhreaticLevel, profile.HasPhreaticLevel, &sources[pfHasPhreaticLevel]);
    double bottom = 0.0;
    ReadField(Node, FBottomLevel, bottom, &sources[pfBottomLevel]);
    profile.SetBottomLevel(bottom);

    // Documents spell the layers element with and without the profile's prefix; without comes
    // first. Both are looked for in one walk.
    const std::string prefixed = Prefix + FLayersRecord.Name;
    const std::string_view names[] = {FLayersRecord.Name, prefixed};
    TXmlNode lists[std::size(names)];
    Node.FindDescendants(names, lists);
    const TXmlNode layers = lists[0] ? lists[0] : lists[1];
    if (layers) {
        // A walk from child to child, so that a long profile reads in linear time.
        const std::int32_t count = XMLChildCount(layers);
        profile.SetLayerCount(count);
        TXmlNode child = layers.FirstChild();
        for (std::int32_t i = 0; i < count; ++i, child = child.NextSibling()) ReadLayer(child, i);
    }

    ReadField(Node, FInBetweenSandLayerId, text, &sources[pfInBetweenSandLayerId]);
    profile.SetInBetweenSandLayerIndex(profile.IndexOfLayerId(text));
    ReadField(Node, FInfiltrationLayerId, text, &sources[pfInfiltrationLayerId]);
    profile.SetInfiltrationLayerIndex(profile.IndexOfLayerId(text));
    ReadField(Node, FBottomSandLayerId, text, &sources[pfBottomSandLayerId]);
    profile.SetBottomSandLayerIndex(profile.IndexOfLayerId(text));
}

// --- Writing ----------------------------------------------------------------------------

void TDGeometry1DBaseSerializeXML::WriteLayer(TXmlNode Node, std::int32_t Index)
{
    const TDGeometry1DBase& profile = GetProfile();
    WriteField(Node, FID, profile.GetLayerId(Index));
    WriteField(Node, FSoilID, profile.GetMaterialName(Index));
    WriteField(Node, FTopLevel, profile.GetTopLevel(Index));
    WriteField(Node, FExcessPorePressureAtTop, profile.GetExcessPorePressureAtTop(Index));
    WriteField(Node, FExcessPorePressureAtBottom, profile.GetExcessPorePressureAtBottom(Index));
    WriteField(Node, FOCRValue, profile.GetOCRValue(Index));
    WriteField(Node, FPlAtTop, profile.GetPLAtTop(Index));
    WriteField(Node, FPlAtBottom, profile.GetPLAtBottom(Index));
}

void TDGeometry1DBaseSerializeXML::WriteObject(TXmlNode Node)
{
    TDGeometry1DBase& profile = GetProfile();
    profile.AssignDefaultLayerIds();
    WriteField(Node, FName, profile.Name());
    WriteField(Node, FXCoordinate, profile.XCoordinate);
    WriteField(Node, FYCoordinate, profile.YCoordinate);
    WriteField(Node, FPhreaticLevel, profile.PhreaticLevel);
    WriteField(Node, FHasPhreaticLevel, profile.HasPhreaticLevel);
    // As stored: an open bottom must not turn into its extreme stand-in value.
    WriteField(Node, FBottomLevel, profile.BottomLevel);
    // An optional text that is empty is left out, so an index without layer writes nothing.
    WriteField(Node, FInBetweenSandLayerId, profile.GetLayerId(profile.GetInBetweenSandLayerIndex()));
    WriteField(Node, FInfiltrationLayerId, profile.GetLayerId(profile.GetInfiltrationLayerIndex()));
    WriteField(Node, FBottomSandLayerId, profile.GetLayerId(profile.GetBottomSandLayerIndex()));

    if (profile.GetLayerCount() > 0) {
        TXmlNode layers = Node.AppendChild(Prefix + FLayersRecord.Name);
        const std::string layerName = Prefix + FLayerRecord.Name;
        for (std::int32_t i = 0; i < profile.GetLayerCount(); ++i)
            WriteLayer(layers.AppendChild(layerName), i);
    }
}

}  // namespace vlk
