/*
 * Carries a one-dimensional profile between its XML element and a TDGeometry1DBase, in both
 * directions through the field records that the base class fills. Reading resolves the attributes
 * of an element in one look-up, and each ReadField then picks its source by an enum position.
 * ReadObject sets the layer count, passes each child element to ReadLayer and only then turns the
 * ids of the special layers into indices. Writing mirrors this: ids are assigned first, then the
 * stored indices go out as ids. Both directions work on the profile that FProfile points at when
 * they start.
 */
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
    // Positions in the field list that the constructor gives FProfileLookup, from pfName = 0 to
    // pfBottomSandLayerId = 8. A field added or moved in one place must be added or moved in the
    // other, or a field would be read from the source of its neighbour.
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
    // The same pairing for FLayerLookup, from lfID = 0 to lfPlAtBottom = 7.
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

// The base constructor has already run DefineProfileFields when the look-ups take the addresses of
// its records, so they are built from filled fields. The order of both lists must match the enums
// above.
TDGeometry1DBaseSerializeXML::TDGeometry1DBaseSerializeXML()
    : FProfileLookup(std::initializer_list<const TXMLSerializerField*>{
          &FName, &FXCoordinate, &FYCoordinate, &FPhreaticLevel, &FHasPhreaticLevel, &FBottomLevel,
          &FInBetweenSandLayerId, &FInfiltrationLayerId, &FBottomSandLayerId}),
      FLayerLookup(std::initializer_list<const TXMLSerializerField*>{
          &FID, &FSoilID, &FTopLevel, &FExcessPorePressureAtTop, &FExcessPorePressureAtBottom, &FOCRValue,
          &FPlAtTop, &FPlAtBottom})
{
    // GetProfile dereferences FProfile unchecked, so a target has to exist before SetProfile is
    // ever called.
    CreateOwnProfile();
}

TDGeometry1DBaseSerializeXML::~TDGeometry1DBaseSerializeXML() { FreeOwnProfile(); }

// The new profile also becomes the target, in place of one that SetProfile had put there.
void TDGeometry1DBaseSerializeXML::CreateOwnProfile()
{
    FOwnProfile = std::make_unique<TDGeometry1DBase>();
    FProfile = FOwnProfile.get();
}

void TDGeometry1DBaseSerializeXML::FreeOwnProfile()
{
    // Compared before the reset, while the address of the own profile is still known. A pointer to
    // the caller's profile is left as it is.
    if (FProfile == FOwnProfile.get()) FProfile = nullptr;
    FOwnProfile.reset();
}

// --- Reading ----------------------------------------------------------------------------

void TDGeometry1DBaseSerializeXML::ReadLayer(TXmlNode node, std::int32_t index)
{
    // The layer at this index must exist already; ReadObject sets the layer count before it calls
    // here.
    TDGeometry1DBase& profile = GetProfile();
    const std::span<const TXMLFieldSource> sources = FLayerLookup.Find(node);
    // This text, and the value and number below, are reused from field to field, so each result is
    // stored before the next read overwrites it.
    std::string text;
    ReadField(node, FID, text, &sources[lfID]);
    profile.SetLayerId(index, text);
    ReadField(node, FSoilID, text, &sources[lfSoilID]);
    profile.SetMaterialName(index, text);
    double value = 0.0;
    ReadField(node, FTopLevel, value, &sources[lfTopLevel]);
    profile.SetTopLevel(index, value);
    ReadField(node, FExcessPorePressureAtTop, value, &sources[lfExcessPorePressureAtTop]);
    profile.SetExcessPorePressureAtTop(index, value);
    ReadField(node, FExcessPorePressureAtBottom, value, &sources[lfExcessPorePressureAtBottom]);
    profile.SetExcessPorePressureAtBottom(index, value);
    ReadField(node, FOCRValue, value, &sources[lfOCRValue]);
    profile.SetOCRValue(index, value);
    std::int32_t number = 0;
    ReadField(node, FPlAtTop, number, &sources[lfPlAtTop]);
    profile.SetPLAtTop(index, number);
    ReadField(node, FPlAtBottom, number, &sources[lfPlAtBottom]);
    profile.SetPLAtBottom(index, number);
}

void TDGeometry1DBaseSerializeXML::ReadObject(TXmlNode node)
{
    TDGeometry1DBase& profile = GetProfile();
    const std::span<const TXMLFieldSource> sources = FProfileLookup.Find(node);
    std::string text;
    ReadField(node, FName, text, &sources[pfName]);
    profile.SetName(text);
    ReadField(node, FXCoordinate, profile.XCoordinate, &sources[pfXCoordinate]);
    ReadField(node, FYCoordinate, profile.YCoordinate, &sources[pfYCoordinate]);
    ReadField(node, FPhreaticLevel, profile.PhreaticLevel, &sources[pfPhreaticLevel]);
    ReadField(node, FHasPhreaticLevel, profile.HasPhreaticLevel, &sources[pfHasPhreaticLevel]);
    // The bottom level has a setter instead of an open member, hence the detour through a local;
    // the four fields above are read straight into the profile.
    double bottom = 0.0;
    ReadField(node, FBottomLevel, bottom, &sources[pfBottomLevel]);
    profile.SetBottomLevel(bottom);

    // Documents spell the layers element with and without the profile's prefix; without comes
    // first. Both are looked for in one walk.
    const std::string prefixed = Prefix + FLayersRecord.Name;
    // The order counts: lists[0] receives the bare name and lists[1] the prefixed one, and the
    // choice below prefers lists[0].
    const std::string_view names[] = {FLayersRecord.Name, prefixed};
    TXmlNode lists[std::size(names)];
    node.FindDescendants(names, lists);
    const TXmlNode layers = lists[0] ? lists[0] : lists[1];
    if (layers) {
        // A walk from child to child, so that a long profile reads in linear time.
        const std::int32_t count = XMLChildCount(layers);
        // Makes room for the indices 0 to count - 1 that ReadLayer fills. Without a layers element
        // this step is skipped, and a profile handed in by the caller keeps the layers it had.
        profile.SetLayerCount(count);
        TXmlNode child = layers.FirstChild();
        for (std::int32_t i = 0; i < count; ++i, child = child.NextSibling()) ReadLayer(child, i);
    }

    // The three ids come after the layers because IndexOfLayerId searches the ids that ReadLayer
    // has just stored. With layers L0, L1 and L2, a BottomSandLayerId of "L2" gives index 2;
    // looked up earlier, it would be sought among the old layers.
    ReadField(node, FInBetweenSandLayerId, text, &sources[pfInBetweenSandLayerId]);
    profile.SetInBetweenSandLayerIndex(profile.IndexOfLayerId(text));
    ReadField(node, FInfiltrationLayerId, text, &sources[pfInfiltrationLayerId]);
    profile.SetInfiltrationLayerIndex(profile.IndexOfLayerId(text));
    ReadField(node, FBottomSandLayerId, text, &sources[pfBottomSandLayerId]);
    profile.SetBottomSandLayerIndex(profile.IndexOfLayerId(text));
}

// --- Writing ----------------------------------------------------------------------------

void TDGeometry1DBaseSerializeXML::WriteLayer(TXmlNode node, std::int32_t index)
{
    // Writes the same eight fields that ReadLayer reads; a field added to one needs its
    // counterpart in the other.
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
    // Must come before any id is written, since the special layers below and the layers themselves
    // take their ids from the profile. A bottom sand index of 2 is then written as "L2", which is
    // also the ID of the third layer.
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

    // A profile without layers gets no layers element at all, rather than an empty one.
    if (profile.GetLayerCount() > 0) {
        TXmlNode layers = node.AppendChild(Prefix + FLayersRecord.Name);
        const std::string layerName = Prefix + FLayerRecord.Name;
        for (std::int32_t i = 0; i < profile.GetLayerCount(); ++i)
            WriteLayer(layers.AppendChild(layerName), i);
    }
}

}  // namespace vlk
