#pragma once
// Reads the "Profile" element of the input document into a one-dimensional soil profile and
// writes one back.
//
// The target is the serializer's own profile until SetProfile points it at the caller's.
// Reading sets the name, position, phreatic level and bottom level; when a "Layers" element is
// there, the profile gets one layer per child element of it, whatever the child's name; then
// the three special layers are looked up by id (ASCII case ignored; -1 when no layer carries
// it, EGeometryError when two do). Writing gives the layers the ids "L0", "L1", ... first,
// and the profile keeps them.

#include "KdGeometry1DBase.h"
#include "KdGeometry1DCustomSerializerXML.h"

#include <cstdint>
#include <memory>

namespace vlk {

class TDGeometry1DBaseSerializeXML : public TDGeometry1DCustomSerializerXML {
public:
    TDGeometry1DBaseSerializeXML();
    ~TDGeometry1DBaseSerializeXML() override;

    // The caller's profile becomes the target; it is not owned and must outlive the reading
    // and writing.
    void SetProfile(TDGeometry1DBase& profile) noexcept { FProfile = &profile; }
    TDGeometry1DBase& GetProfile() const noexcept { return *FProfile; }

    // Raises EDSerializerXMLBase "Field %s is required for node %s." for a missing or empty
    // Name, or ID or SoilID of a layer.
    void ReadObject(TXmlNode node) override;
    // A layer without soil name raises EDSerializerXMLBase "Field SoilID is required  for node %s.".
    void WriteObject(TXmlNode node) override;

    void WriteLayer(TXmlNode node, std::int32_t index);
    void ReadLayer(TXmlNode node, std::int32_t index);

protected:
    void CreateOwnProfile();
    void FreeOwnProfile();

private:
    // The attributes of "Profile" and of each "Layer", each looked up at once.
    TXMLFieldLookup FProfileLookup;
    TXMLFieldLookup FLayerLookup;
    std::unique_ptr<TDGeometry1DBase> FOwnProfile;
    // The target: FOwnProfile or the caller's; set from construction to destruction.
    TDGeometry1DBase* FProfile = nullptr;
};

}  // namespace vlk
