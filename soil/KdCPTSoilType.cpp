/*
 * Stores one classification rule as two parallel arrays of friction ratios and cone resistances,
 * of which PointsCount tells how many are in use. Callers address points from 1 while the arrays
 * start at 0, so the accessors check the number and then subtract one. Reading from the registry
 * overwrites the object field by field and closes the key on success and on failure alike, which
 * lets a list pass the same registry object to one rule after another.
 */
#include "KdCPTSoilType.h"

#include "KdStrings.h"
#include "Registry.h"
#include "RunTime.h"

namespace vlk {

namespace {

[[noreturn]] void IndexError(std::int32_t Index)
{
    throw EListError(Format("List index out of bounds (%d)", {Index}));
}

// The limit is the array size and not PointsCount, so points beyond those in use can be read and
// set too.
void CheckPoint(std::int32_t I)
{
    if (I < 1 || I > TDCPTSoilType::MaxPointCount) IndexError(I);
}

// The registry's plain string read gives "" for a missing value; a rule needs every value.
std::string ReadRequiredString(const TRegistry& Registry, const std::string& Name)
{
    if (!Registry.ValueExists(Name)) throw ERegistryException("Failed to get data for '" + Name + "'");
    return Registry.ReadString(Name);
}

}  // namespace

TDCPTSoilType::TDCPTSoilType(TEmpty) : PointsFriction{}, PointsCPT{}, PointsCount(0) {}

TDCPTSoilType::TDCPTSoilType() : TDCPTSoilType(TEmpty{})
{
    SoilName = InterfaceText(TextUndetermined);
    PointsCPT.fill(1.0);
}

std::unique_ptr<TDCPTSoilType> TDCPTSoilType::CreateCopy(const TDCPTSoilType* Source)
{
    // The constructor taking TEmpty is private, which std::make_unique could not call.
    std::unique_ptr<TDCPTSoilType> copy(new TDCPTSoilType(TEmpty{}));
    if (Source) {
        copy->SetName(Source->Name());
        copy->SoilName = Source->SoilName;
        copy->PointsCount = Source->PointsCount;
        copy->PointsFriction = Source->PointsFriction;
        copy->PointsCPT = Source->PointsCPT;
    }
    return copy;
}

double TDCPTSoilType::GetPointValue(int Kind, std::int32_t I) const
{
    // The number is checked before Kind, so a bad number raises even for an unknown Kind.
    CheckPoint(I);
    switch (Kind) {
        case FrictionPoints:
            return PointsFriction[static_cast<std::size_t>(I - 1)];
        case CPTPoints:
            return PointsCPT[static_cast<std::size_t>(I - 1)];
        default:
            return 0.0;
    }
}

void TDCPTSoilType::SetPointValue(int Kind, std::int32_t I, double Value)
{
    CheckPoint(I);
    switch (Kind) {
        case FrictionPoints:
            PointsFriction[static_cast<std::size_t>(I - 1)] = Value;
            break;
        case CPTPoints:
            PointsCPT[static_cast<std::size_t>(I - 1)] = Value;
            break;
        default:
            break;
    }
}

void TDCPTSoilType::ReadFromRegistry(TRegistry& Registry, const std::string& Key)
{
    // Reading a key that does not exist finds no values; creating it would only write an
    // empty key to the user's settings.
    if (!Registry.OpenKeyReadOnly("\\" + Key)) throw ERegistryException("Failed to get data for 'RuleName'");
    // Fields are assigned as they are read; after an error the earlier ones keep their new values
    // and the rest their old ones.
    try {
        SetName(ReadRequiredString(Registry, "RuleName"));
        SoilName = ReadRequiredString(Registry, "SoilName");
        PointsCount = Registry.ReadInteger("PointsCount");
        // Keeps the loop inside the arrays: a stored 12 becomes 10. With a count of zero or less
        // the loop does not run.
        if (PointsCount > MaxPointCount) PointsCount = MaxPointCount;
        // Value names carry the point number, array slots one less: "PointsFriction3" goes to
        // PointsFriction[2].
        for (std::int32_t i = PointsCount; i >= 1; --i) {
            PointsFriction[static_cast<std::size_t>(i - 1)] =
                Registry.ReadFloat("PointsFriction" + IntToStr(i));
            PointsCPT[static_cast<std::size_t>(i - 1)] = Registry.ReadFloat("PointsCPT" + IntToStr(i));
        }
    } catch (...) {
        Registry.CloseKey();
        throw;
    }
    Registry.CloseKey();
}

}  // namespace vlk
