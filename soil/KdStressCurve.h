#pragma once
// A stress curve (sigma-tau table): the shear strength of a soil as a function of the normal
// stress, given by points. Soils refer to it by name. Its text section:
//
//   [STRESS CURVE]
//   Curve (1)                              the name line
//   2                                      the point count, alone on its line
//   [POINT]
//   SoilStressTableSigma=0.00              every value in the format of its soil key
//   SoilStressTableTau=0.00
//   SoilStressTableTauCharacteristic=0.00  only with characteristic values
//   SoilStressTableTauMean=0.00            only with characteristic values
//   [END OF POINT]
//   ...                                    one block per point
//   SoilStressTableNumberOfTests=0         only with a number of tests
//   [END OF STRESS CURVE]

#include "KdObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

class TDParameters;
class TextFile;

struct TStressPoint {
    double Sigma = 0;
    double Tau = 0;
    double TauCharacteristic = 0;
    double TauMean = 0;
};

using TStressPointArray = std::vector<TStressPoint>;

class TDStressCurve : public TDObject {
public:
    // Far beyond any laboratory table; a count above it in a file is taken for damage, not
    // allocated.
    static constexpr std::int32_t MaxPointCount = 100000;

    // The columns of the class (DefineColumns): named "Curve (1)", two zero points.
    TDStressCurve();
    // A new stress curve, then Assign(Source) when there is a Source: it takes Source's name,
    // points and columns.
    static std::unique_ptr<TDStressCurve> CreateCopy(const TDStressCurve* Source);

    // The name, then the points and every column field. Source must be a stress curve
    // (EInvalidCast otherwise, before anything is copied); Number and SkipNameLine stay.
    void Assign(const TDObject& Source) override;
    // One section from the current line: the section line (not looked at), the name line, the
    // count line, then point blocks and value lines up to the line "[END OF STRESS CURVE]" or
    // the end of the file. Each block makes one point, up to the count; blocks beyond it are
    // ignored. A count that is no integer, below 0, above MaxPointCount or above the number of
    // blocks, and a value that is no number, raise EConvertError; what was read stays.
    void ReadFromFile(TextFile& F, std::int32_t& Version) override;
    // The whole section in the formats of the soil parameter definitions.
    void WriteToFile(TextFile& F, std::int32_t Version) override;
    // Sets every column field to the class's own; the name becomes "Curve (1)" and the points
    // two zero points.
    virtual void DefineColumns();

    // N outside 0..MaxPointCount raises EListError and changes nothing; new points are zero.
    void SetPointCount(std::int32_t N);
    // Enlarges the points to N when there are fewer.
    void SetMinPointCount(std::int32_t N);
    // I outside 0..PointCount-1 raises "List index out of bounds (%d)".
    const TStressPoint& GetPoint(std::int32_t I) const;
    void SetPoint(std::int32_t I, const TStressPoint& Point);
    // Key is compared with the column keys without regard to ASCII case. A point key sets the
    // value of point I, and changes nothing when I holds no point; the number-of-tests key
    // sets NumberOfTests (rounded halves to even) whatever I is. Other keys change nothing. A
    // number of tests that cannot be rounded into 32 bits raises EConvertError.
    void SetPointValue(std::string_view Key, std::int32_t I, double Value);

    const TStressPointArray& Points() const noexcept { return FPoints; }
    std::int32_t PointCount() const noexcept { return static_cast<std::int32_t>(FPoints.size()); }
    std::int32_t MinPointCount() const noexcept { return FMinPointCount; }

    bool HasCharacteristicValues;
    // The soil parameter definitions that write the value lines; not owned.
    const TDParameters* Parameters;
    std::string SigmaKey;
    std::string TauKey;
    std::string TauCharacteristicKey;
    std::string TauMeanKey;
    std::int32_t NumberOfTests;
    bool HasNumberOfTests;
    std::string NumberOfTestsKey;

private:
    void WriteValue(TextFile& F, const std::string& Key, double Value) const;

    TStressPointArray FPoints;
    std::int32_t FMinPointCount;
};

}  // namespace vlk
