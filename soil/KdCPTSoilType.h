#pragma once
// A rule of CPT classification: a named line of up to ten points in the plane of friction
// ratio and cone resistance that leads to a soil name. The object's name is the rule's name.

#include "KdObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace vlk {

class TRegistry;

class TDCPTSoilType : public TDObject {
public:
    static constexpr std::int32_t MaxPointCount = 10;
    // Kinds of GetPointValue and SetPointValue.
    static constexpr int FrictionPoints = 1;
    static constexpr int CPTPoints = 2;

    // SoilName "Undetermined" in the interface language, no points in use, friction ratios 0
    // and cone resistances 1.0.
    TDCPTSoilType();
    // Source's name, soil name, point count and all ten points of each kind; without a Source
    // every field is empty or zero.
    static std::unique_ptr<TDCPTSoilType> CreateCopy(const TDCPTSoilType* Source);

    // Point I (1..10) of Kind 1 (friction ratio) or 2 (cone resistance); I outside 1..10
    // raises "List index out of bounds (%d)". Another Kind reads 0 and sets nothing.
    double GetPointValue(int Kind, std::int32_t I) const;
    void SetPointValue(int Kind, std::int32_t I, double Value);

    // Reads the rule from the registry key Key (from the root): "RuleName", "SoilName",
    // "PointsCount", then "PointsFriction<i>" and "PointsCPT<i>" for i from the count down to 1.
    // A missing key or value raises ERegistryException. A count above 10 becomes 10 and only
    // points 1 to 10 are read. Nothing is written to the registry.
    void ReadFromRegistry(TRegistry& Registry, const std::string& Key);

    std::string SoilName;
    std::array<double, MaxPointCount> PointsFriction;  // [0] is point 1
    std::array<double, MaxPointCount> PointsCPT;
    std::int32_t PointsCount;

private:
    struct TEmpty {};
    explicit TDCPTSoilType(TEmpty);
};

}  // namespace vlk
