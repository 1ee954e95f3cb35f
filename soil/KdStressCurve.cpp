/*
 * Holds the points of a sigma-tau table and moves them to and from a text section. ReadFromFile
 * passes value lines through ApplyValueLine to SetPointValue, which picks the field by comparing
 * the key with the column keys; WriteToFile puts out the same keys through Parameters. The column
 * fields set by DefineColumns therefore steer both directions, and Assign carries them along with
 * the points. GetPoint and SetPoint raise on a bad index, whereas SetPointValue ignores it, and
 * the reader depends on that.
 */
#include "KdStressCurve.h"

#include "KdNumUtils.h"
#include "KdParameters.h"
#include "KdSoilParameters.h"
#include "RunTime.h"
#include "TextFile.h"

namespace vlk {

namespace {

constexpr char SectionLine[] = "[STRESS CURVE]";
constexpr char EndLine[] = "[END OF STRESS CURVE]";
constexpr char PointLine[] = "[POINT]";
constexpr char EndOfPointLine[] = "[END OF POINT]";

[[noreturn]] void IndexError(std::int32_t Index)
{
    throw EListError(Format("List index out of bounds (%d)", {Index}));
}

// Splits a value line and hands it to the curve; a value that is no number raises.
void ApplyValueLine(TDStressCurve& Curve, const std::string& Line, std::int32_t PointIndex)
{
    std::string key, value;
    TDParameters::SplitNameValue(Line, key, value);
    Curve.SetPointValue(key, PointIndex, StrToFloatAnySeparator(value));
}

}  // namespace

TDStressCurve::TDStressCurve()
    : HasCharacteristicValues(false),
      Parameters(nullptr),
      NumberOfTests(0),
      HasNumberOfTests(false),
      FMinPointCount(0)
{
    // Inside a constructor a virtual call runs this class's own version, so a derived class with
    // other columns has to set them in its own constructor.
    DefineColumns();
}

std::unique_ptr<TDStressCurve> TDStressCurve::CreateCopy(const TDStressCurve* Source)
{
    auto curve = std::make_unique<TDStressCurve>();
    // Without a Source the curve keeps the constructor's columns and two zero points; the result
    // is never null.
    if (Source) curve->Assign(*Source);
    return curve;
}

void TDStressCurve::DefineColumns()
{
    SetName("Curve (1)");
    HasCharacteristicValues = true;
    SigmaKey = "SoilStressTableSigma";
    TauKey = "SoilStressTableTau";
    TauCharacteristicKey = "SoilStressTableTauCharacteristic";
    TauMeanKey = "SoilStressTableTauMean";
    HasNumberOfTests = true;
    NumberOfTests = 0;
    NumberOfTestsKey = "SoilStressTableNumberOfTests";
    FPoints.assign(2, TStressPoint{});
    FMinPointCount = 2;
    // The pointer is taken once, at this moment. A curve made before the definitions exist keeps
    // null here, and WriteValue then raises.
    Parameters = SoilParameters.get();
}

void TDStressCurve::Assign(const TDObject& Source)
{
    const auto* source = dynamic_cast<const TDStressCurve*>(&Source);
    if (!source) throw EInvalidCast("Invalid class typecast");
    if (source == this) return;
    TDObject::Assign(Source);
    FPoints = source->FPoints;
    HasCharacteristicValues = source->HasCharacteristicValues;
    Parameters = source->Parameters;
    SigmaKey = source->SigmaKey;
    TauKey = source->TauKey;
    TauCharacteristicKey = source->TauCharacteristicKey;
    TauMeanKey = source->TauMeanKey;
    FMinPointCount = source->FMinPointCount;
    NumberOfTests = source->NumberOfTests;
    HasNumberOfTests = source->HasNumberOfTests;
    NumberOfTestsKey = source->NumberOfTestsKey;
}

void TDStressCurve::SetPointCount(std::int32_t N)
{
    if (N < 0 || N > MaxPointCount) IndexError(N);
    FPoints.resize(static_cast<std::size_t>(N));
}

void TDStressCurve::SetMinPointCount(std::int32_t N)
{
    // Enlarging comes first: if N is above MaxPointCount, SetPointCount raises and the old minimum
    // stays. Points are never removed here; with 5 points and N = 3, all 5 remain.
    if (N > PointCount()) SetPointCount(N);
    FMinPointCount = N;
}

const TStressPoint& TDStressCurve::GetPoint(std::int32_t I) const
{
    if (I < 0 || I >= PointCount()) IndexError(I);
    return FPoints[static_cast<std::size_t>(I)];
}

void TDStressCurve::SetPoint(std::int32_t I, const TStressPoint& Point)
{
    if (I < 0 || I >= PointCount()) IndexError(I);
    FPoints[static_cast<std::size_t>(I)] = Point;
}

void TDStressCurve::SetPointValue(std::string_view Key, std::int32_t I, double Value)
{
    // The number of tests belongs to the curve, not to a point: it is read after the blocks.
    if (HasNumberOfTests && SameText(Key, NumberOfTestsKey)) {
        NumberOfTests = Round32(Value);
        return;
    }
    // Returns quietly because ReadFromFile passes -1 before the first block and an index past the
    // end for surplus blocks.
    if (I < 0 || I >= PointCount()) return;
    TStressPoint& point = FPoints[static_cast<std::size_t>(I)];
    // The two characteristic keys match only while HasCharacteristicValues is set; otherwise their
    // values are dropped like those of an unknown key.
    if (SameText(Key, SigmaKey))
        point.Sigma = Value;
    else if (SameText(Key, TauKey))
        point.Tau = Value;
    else if (HasCharacteristicValues && SameText(Key, TauCharacteristicKey))
        point.TauCharacteristic = Value;
    else if (HasCharacteristicValues && SameText(Key, TauMeanKey))
        point.TauMean = Value;
}

void TDStressCurve::ReadFromFile(TextFile& F, std::int32_t& Version)
{
    F.ReadLine();
    TDObject::ReadFromFile(F, Version);
    const std::string countText = Trim(F.ReadLine());
    const std::int32_t count = StrToInt(countText);
    // Checked before the old points are cleared, so a bad count leaves them as they were, although
    // the name has already been read.
    if (count < 0 || count > MaxPointCount)
        throw EConvertError(Format("Invalid number of points (%d) in file \"%s\"", {count, F.FileName()}));
    // The points grow with the blocks that the section holds: a count line alone must not make a
    // hundred thousand points out of a few bytes.
    SetPointCount(0);

    // Index of the latest block, -1 before the first. With a count of 2 and three blocks it runs
    // 0, 1, 2; the third adds no point, so its values meet index 2 with PointCount 2 and are
    // dropped.
    std::int32_t pointIndex = -1;
    while (!F.Eof()) {
        const std::string line = F.ReadLine();
        const std::string trimmed = Trim(line);
        // Markers are compared after trimming but with regard to case, unlike the keys. A marker
        // in other case would be handled as a value line.
        if (trimmed == EndLine) break;
        if (trimmed == PointLine) {
            ++pointIndex;
            if (pointIndex < count) FPoints.emplace_back();
            while (!F.Eof()) {
                const std::string pointLine = F.ReadLine();
                if (Trim(pointLine) == EndOfPointLine) break;
                // Lines of surplus blocks are converted too, so a value there that is no number
                // still raises.
                ApplyValueLine(*this, pointLine, pointIndex);
            }
        } else {
            // The number of tests arrives this way, after the last block. A point key found
            // between blocks changes the point of the block before it.
            ApplyValueLine(*this, line, pointIndex);
        }
    }
    // Fewer blocks than the count is damage like a count out of range; the section has been read
    // to its end, so a list goes on with the next one.
    if (PointCount() < count)
        throw EConvertError(Format("Invalid number of points (%d) in file \"%s\"", {count, F.FileName()}));
}

void TDStressCurve::WriteValue(TextFile& F, const std::string& Key, double Value) const
{
    if (!Parameters) throw EParameterError("The soil parameter definitions are not available");
    Parameters->WriteNameValue(F, Key, Value);
}

void TDStressCurve::WriteToFile(TextFile& F, std::int32_t Version)
{
    F.WriteLine(SectionLine);
    TDObject::WriteToFile(F, Version);
    F.WriteLine(IntToStr(PointCount()));
    for (const TStressPoint& point : FPoints) {
        F.WriteLine(PointLine);
        WriteValue(F, SigmaKey, point.Sigma);
        WriteValue(F, TauKey, point.Tau);
        // A section written without these two columns reads back with zeros in them, since the
        // reader starts each point at zero.
        if (HasCharacteristicValues) {
            WriteValue(F, TauCharacteristicKey, point.TauCharacteristic);
            WriteValue(F, TauMeanKey, point.TauMean);
        }
        F.WriteLine(EndOfPointLine);
    }
    if (HasNumberOfTests) {
        // Tested again because this line does not go through WriteValue, and a curve without
        // points has not called that at all.
        if (!Parameters) throw EParameterError("The soil parameter definitions are not available");
        Parameters->WriteNameValue(F, NumberOfTestsKey, NumberOfTests);
    }
    F.WriteLine(EndLine);
}

}  // namespace vlk
