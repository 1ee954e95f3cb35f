/*
 * Keeps the soil keys of the calculation modules as constant tables and merges the tables asked
 * for into definitions, which hold each key once. A request by module index goes through
 * AddModuleKeys, which walks one table or, for an index that stands for several modules, splits
 * into further calls; these and AddTralkKeys end in AddKey, where duplicates are dropped. The
 * order of the tables and of the calls therefore decides the order of Keys().
 * InitializeKdSoilDefinition has to run before the three shared objects are used, and
 * FinalizeKdSoilDefinition releases them.
 */
#include "KdSoilDefinition.h"

#include "RunTime.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace vlk {

// Rows are found by module index, the same index that selects a key set in AddModuleKeys.
TProcessInstance<TSoilModuleTable> SoilModules;
// Every holder of a pointer to this definition sees the keys that are added later. A definition
// has no means of removing a key, so this set can only grow until it is freed; a caller that needs
// a narrower set must use a definition of its own.
TProcessInstance<TDSoilDefinition> CurrentSoilDefinition;
// Filled through AddAllModuleKeys, which does not set FHasTralkKeys. A later AddTralkKeys on it
// would walk the 86 keys once, add none of them and set the flag then.
TProcessInstance<TDSoilDefinition> AllModulesSoilDefinition;

namespace {

// The two halves of the dike analysis.
constexpr int SoilModuleLerkFirst = 17;
// Neither half may be given the value 0 or 16: AddModuleKeys calls itself with these two indexes,
// and with either of those values it would never return.
constexpr int SoilModuleLerkSecond = 18;

// The key set of each module, in the order of adding. Index 0 and the dike analysis (16) have
// none of their own.

// Geometry (3 keys).
constexpr std::string_view GeometryKeys[] = {
    "SoilColor",
    "SoilName",
    "SoilSoilType",
};

// Module 2 (45 keys).
constexpr std::string_view Module2Keys[] = {
    "SoilColor",
    "SoilName",
    "SoilSoilType",
    "SoilUseSoilType",
    "SoilGrainType",
    "SoilGamDry",
    "SoilGamWet",
    "SoilCohesion",
    "SoilPhi",
    "SoilDelta",
    "SoilAdhesion",
    "SoilCu",
    "SoilOCR",
    "SoilK0",
    "SoilPOP",
    "SoilLa",
    "SoilLn",
    "SoilLp",
    "SoilLambdaType",
    "SoilUseFormulas",
    "SoilUseMenard",
    "SoilUseBrinchHansen",
    "SoilEModSoil",
    "SoilEModMenard",
    "SoilNu",
    "SoilShellFactor",
    "SoilLam1",
    "SoilLam2",
    "SoilLam3",
    "SoilKb0",
    "SoilKb1",
    "SoilKb2",
    "SoilKb3",
    "SoilKb4",
    "SoilKo0",
    "SoilKo1",
    "SoilKo2",
    "SoilKo3",
    "SoilKo4",
    "SoilElasticity",
    "SoilDefaultElasticity",
    "SoilHorizontalBehaviour",
    "SoilDrained",
    "SoilUseTension",
    "SoilIsAquifer",
};

// Module 3 (125 keys).
constexpr std::string_view Module3Keys[] = {
    "SoilColor",
    "SoilName",
    "SoilSoilType",
    "SoilGamDry",
    "SoilGamWet",
    "SoilInitialVoidRatio",
    "SoilPorosity",
    "SoilCapillaryHeight",
    "SoilDrained",
    "SoilIsAquifer",
    "SoilPc",
    "SoilOCR",
    "SoilPOP",
    "SoilPreconsolidationType",
    "SoilPreconIsotacheType",
    "SoilPreconKoppejanType",
    "xCoorSoilPc",
    "yCoorSoilPc",
    "IsPopCalculated",
    "IsOCRCalculated",
    "SoilCv",
    "SoilRRatio",
    "SoilLimitStress",
    "SoilUseEquivalentAge",
    "SoilEquivalentAge",
    "SoilRheologicalCoefficient",
    "SecondarySwellingReduced",
    "SecondarySwellingFactor",
    "UnloadingStressRatio",
    "SoilPermeabilityVer",
    "SoilPermeabilityHor",
    "SoilPermeabilityHorFactor",
    "SoilPermHorAsFactor",
    "SoilPermType",
    "SoilStorageType",
    "SoilPermeabilityStrainFactor",
    "SoilPermeabilityStrainModulus",
    "SoilIsPermeabilityStrainDependent",
    "SoilStdCv",
    "SoilStdPc",
    "SoilStdPriCompIndex",
    "SoilStdSecCompIndex",
    "SoilStdSecCompRate",
    "SoilStdOCR",
    "SoilStdPermeabilityVer",
    "SoilStdPermeabilityHor",
    "SoilStdPermeabilityHorFactor",
    "SoilStdPorosity",
    "SoilStdCapillaryHeight",
    "SoilStdInitialVoidRatio",
    "SoilStdPermeabilityStrainFactor",
    "SoilStdPermeabilityStrainModulus",
    "SoilStdLimitStress",
    "SoilStdC",
    "SoilStdCp",
    "SoilStdCp1",
    "SoilStdCs",
    "SoilStdCs1",
    "SoilStdAp",
    "SoilStdAsec",
    "SoilStdCar",
    "SoilStdCa",
    "SoilStdRRatio",
    "SoilStdCRatio",
    "SoilStdSRatio",
    "SoilStdCrIndex",
    "SoilStdCcIndex",
    "SoilStdCswIndex",
    "SoilDistCv",
    "SoilDistdPc",
    "SoilDistPriCompIndex",
    "SoilDistSecCompIndex",
    "SoilDistSecCompRate",
    "SoilDistOCR",
    "SoilDistPermeabilityVer",
    "SoilDistPermeabilityHor",
    "SoilDistPermeabilityHorFactor",
    "SoilDistPorosity",
    "SoilDistCapillaryHeight",
    "SoilDistInitialVoidRatio",
    "SoilDistPermeabilityStrainFactor",
    "SoilDistPermeabilityStrainModulus",
    "SoilDistLimitStress",
    "SoilDistCp",
    "SoilDistCp1",
    "SoilDistCs",
    "SoilDistCs1",
    "SoilDistAp",
    "SoilDistAsec",
    "SoilDistCar",
    "SoilDistCa",
    "SoilDistRRatio",
    "SoilDistCRatio",
    "SoilDistSRatio",
    "SoilDistCrIndex",
    "SoilDistCcIndex",
    "SoilDistCswIndex",
    "SoilCorCpCp1",
    "SoilCorCsCp1",
    "SoilCorCs1Cp1",
    "SoilCorApCp1",
    "SoilCorASecCp1",
    "SoilCorCrIndexCcIndex",
    "SoilCorRRatioCRatio",
    "SoilCorCaCcIndexOrCRatio",
    "SoilCorPriCompIndexSecCompIndex",
    "SoilCorSecCompRateSecCompIndex",
    "SoilC",
    "SoilCp",
    "SoilCp1",
    "SoilCs",
    "SoilCs1",
    "SoilAp",
    "SoilAsec",
    "SoilCar",
    "SoilCa",
    "SoilCompRatio",
    "SoilCRatio",
    "SoilSRatio",
    "SoilCrIndex",
    "SoilCcIndex",
    "SoilCswIndex",
    "SoilPriCompIndex",
    "SoilSecCompIndex",
    "SoilSecCompRate",
};

// Slope stability, in the order of adding (86 keys).
constexpr std::string_view TralkKeys[] = {
    "SoilColor",
    "SoilName",
    "SoilExcessPorePressure",
    "SoilPorePressureFactor",
    "SoilGamDry",
    "SoilGamWet",
    "SoilRestSlope",
    "SoilCohesion",
    "SoilPhi",
    "SoilDilatancy",
    "SoilRatioCuPc",
    "SoilCuTop",
    "SoilCuBottom",
    "SoilCuGradient",
    "SoilStressTableName",
    "SoilStressTableNr",
    "SoilBondStressTableName",
    "SoilBondStressTableNr",
    "SoilMatStrengthType",
    "SoilProbInputValues",
    "SoilUseProbDefaults",
    "SoilStdCohesion",
    "SoilStdPhi",
    "SoilStdRatioCuPc",
    "SoilStdRatioCuPcPassive",
    "SoilStdRatioCuPcActive",
    "SoilStdCu",
    "SoilStdCuTop",
    "SoilStdCuGradient",
    "SoilStdPn",
    "SoilStdPOP",
    "SoilDistCohesion",
    "SoilDistPhi",
    "SoilDistStressTable",
    "SoilDistRatioCuPc",
    "SoilDistRatioCuPcPassive",
    "SoilDistRatioCuPcActive",
    "SoilDistCu",
    "SoilDistCuTop",
    "SoilDistCuGradient",
    "SoilDistPn",
    "SoilDistPOP",
    "SoilCorrelationCPhi",
    "SoilPOP",
    "SoilPc",
    "xCoorSoilPc",
    "yCoorSoilPc",
    "IsPopCalculated",
    "IsOCRCalculated",
    "StrengthIncreaseExponent",
    "SoilRatioCuPcPassive",
    "SoilRatioCuPcActive",
    "SoilCuPassiveTop",
    "SoilCuPassiveBottom",
    "SoilCuActiveTop",
    "SoilCuActiveBottom",
    "SoilUniformRatioCuPc",
    "SoilUniformCu",
    "SoilDesignPartialCohesion",
    "SoilDesignStdCohesion",
    "SoilDesignPartialPhi",
    "SoilDesignStdPhi",
    "SoilDesignPartialStressTable",
    "SoilDesignStdStressTable",
    "SoilDesignPartialRatioCuPc",
    "SoilDesignStdRatioCuPc",
    "SoilDesignPartialCu",
    "SoilDesignStdCu",
    "SoilDesignPartialPOP",
    "SoilDesignStdPOP",
    "SoilDesignPartialRRatio",
    "SoilDesignStdRRatio",
    "SoilSoilGroup",
    "SoilHorFluctScaleCoh",
    "SoilVertFluctScaleCoh",
    "SoilNumberOfTestsCoh",
    "SoilVarianceRatioCoh",
    "SoilHorFluctScalePhi",
    "SoilVertFluctScalePhi",
    "SoilNumberOfTestsPhi",
    "SoilVarianceRatioPhi",
    "SoilUseSoilType",
    "SoilSoilType",
    "SoilRRatio",
    "SoilRheologicalCoefficient",
    "SoilIsAquifer",
};

// Module 5 (12 keys).
constexpr std::string_view Module5Keys[] = {
    "SoilColor",     "SoilName",         "SoilSoilType",        "SoilGamDry",
    "SoilGamWet",    "SoilPorosity",     "SoilCapillaryHeight", "SoilPermeabKx",
    "SoilPermeabKy", "SoilStdPermeabKx", "SoilDistPermeabKx",   "SoilIsAquifer",
};

// Module 6 (27 keys).
constexpr std::string_view Module6Keys[] = {
    "SoilColor",
    "SoilName",
    "SoilSoilType",
    "SoilGrainType",
    "SoilGamDry",
    "SoilGamWet",
    "SoilPhi",
    "SoilRestSlope",
    "SoilPorosity",
    "SoilMinPorosity",
    "SoilMaxPorosity",
    "SoilUniformity",
    "SoilDiameterD50",
    "SoilDiameterD60",
    "SoilDiameterD70",
    "SoilDistDiameterD70",
    "SoilStdDiameterD70",
    "SoilWhitesConstant",
    "SoilDistWhitesConstant",
    "SoilStdWhitesConstant",
    "SoilBeddingAngle",
    "SoilDistBeddingAngle",
    "SoilStdBeddingAngle",
    "SoilPermeabKx",
    "SoilDistPermeabKx",
    "SoilStdPermeabKx",
    "SoilIsAquifer",
};

// Module 7 (18 keys).
constexpr std::string_view Module7Keys[] = {
    "SoilColor",
    "SoilName",
    "SoilSoilType",
    "SoilBelgianSoilType",
    "SoilGamDry",
    "SoilGamWet",
    "SoilCohesion",
    "SoilPhi",
    "SoilCu",
    "SoilDelta",
    "SoilAdhesion",
    "SoilOCR",
    "SoilMaxConeResistType",
    "SoilMaxConeResist",
    "SoilRelativeDensity",
    "SoilKASNumber",
    "SoilSoilGroup",
    "SoilDrained",
};

// Module 8 (7 keys).
constexpr std::string_view Module8Keys[] = {
    "SoilColor", "SoilName", "SoilSoilType", "SoilGamDry", "SoilGamWet", "SoilCohesion", "SoilPhi",
};

// Module 9 (12 keys).
constexpr std::string_view Module9Keys[] = {
    "SoilColor",        "SoilName",         "SoilSoilType",
    "SoilGamDry",       "SoilGamWet",       "SoilInitialVoidRatio",
    "SoilPorosity",     "SoilMinPorosity",  "SoilMaxPorosity",
    "SoilMinVoidRatio", "SoilMaxVoidRatio", "SoilRelativeDensity",
};

// Module 10 (11 keys).
constexpr std::string_view Module10Keys[] = {
    "SoilColor", "SoilName",      "SoilSoilType", "SoilGamDry",         "SoilGamWet", "SoilCohesion",
    "SoilPhi",   "SoilDilatancy", "SoilEModSoil", "SoilEModSoilBottom", "SoilNu",
};

// Module 11 (5 keys).
constexpr std::string_view Module11Keys[] = {
    "SoilColor", "SoilName", "SoilSoilType", "SoilGamDry", "SoilGamWet",
};

// Module 12 (9 keys).
constexpr std::string_view Module12Keys[] = {
    "SoilColor",    "SoilName", "SoilSoilType", "SoilGamDry", "SoilGamWet",
    "SoilCohesion", "SoilPhi",  "SoilCu",       "SoilK0",
};

// Module 13 (40 keys).
constexpr std::string_view Module13Keys[] = {
    "SoilColor",
    "SoilName",
    "SoilSoilType",
    "SoilGamDry",
    "SoilGamWet",
    "SoilStdGamDry",
    "SoilStdGamWet",
    "SoilDistGamDry",
    "SoilDistGamWet",
    "SoilCohesion",
    "SoilPhi",
    "SoilStdCohesion",
    "SoilStdPhi",
    "SoilDistCohesion",
    "SoilDistPhi",
    "SoilCorrelationCPhi",
    "SoilHorFluctScaleCoh",
    "SoilVertFluctScaleCoh",
    "SoilNumberOfTestsCoh",
    "SoilVarianceRatioCoh",
    "SoilHorFluctScalePhi",
    "SoilVertFluctScalePhi",
    "SoilNumberOfTestsPhi",
    "SoilVarianceRatioPhi",
    "SoilProbInputValues",
    "SoilUseProbDefaults",
    "SoilDesignPartialCohesion",
    "SoilDesignStdCohesion",
    "SoilDesignPartialPhi",
    "SoilDesignStdPhi",
    "SoilCu",
    "SoilStdCu",
    "SoilDistCu",
    "SoilDesignPartialCu",
    "SoilDesignStdCu",
    "SoilPOP",
    "SoilStdPOP",
    "SoilDistPOP",
    "SoilDesignPartialPOP",
    "SoilDesignStdPOP",
};

// Module 14 (21 keys).
constexpr std::string_view Module14Keys[] = {
    "SoilColor",   "SoilName",       "SoilSoilType",  "SoilGamDry", "SoilGamWet",   "SoilCohesion",
    "SoilPhi",     "SoilDilatancy",  "SoilEModSoil",  "SoilNu",     "SoilK0",       "SoilOCR",
    "SoilPOP",     "SoilPermeabKx",  "SoilPermeabKy", "SoilCv",     "SoilPorosity", "SoilInitialVoidRatio",
    "SoilDrained", "SoilUseTension", "SoilIsAquifer",
};

// Module 15 (4 keys).
constexpr std::string_view Module15Keys[] = {
    "SoilColor",
    "SoilName",
    "SoilSoilType",
    "SoilUseSoilType",
};

// Module 17 (41 keys).
constexpr std::string_view Module17Keys[] = {
    "SoilColor",
    "SoilName",
    "SoilSoilType",
    "SoilIsAquifer",
    "SoilUseSoilType",
    "SoilSoilGroup",
    "SoilGamDry",
    "SoilGamWet",
    "SoilExcessPorePressure",
    "SoilPorePressureFactor",
    "SoilRestSlope",
    "SoilCohesion",
    "SoilPhi",
    "SoilDilatancy",
    "SoilCu",
    "SoilRatioCuPc",
    "SoilCuTop",
    "SoilCuBottom",
    "SoilCuGradient",
    "SoilStressTableName",
    "SoilStressTableNr",
    "SoilMatStrengthType",
    "SoilPOP",
    "SoilPc",
    "SoilOCR",
    "StrengthIncreaseExponent",
    "IsPopCalculated",
    "IsOCRCalculated",
    "xCoorSoilPc",
    "yCoorSoilPc",
    "SoilProbInputValues",
    "SoilUseProbDefaults",
    "SoilStdCohesion",
    "SoilStdPhi",
    "SoilStdRatioCuPc",
    "SoilStdPOP",
    "SoilDistCohesion",
    "SoilDistPhi",
    "SoilDistRatioCuPc",
    "SoilDistPOP",
    "SoilCorrelationCPhi",
};

// Module 18 (16 keys).
constexpr std::string_view Module18Keys[] = {
    "SoilColor",
    "SoilName",
    "SoilSoilType",
    "SoilIsAquifer",
    "SoilDiameterD70",
    "SoilDistDiameterD70",
    "SoilStdDiameterD70",
    "SoilWhitesConstant",
    "SoilDistWhitesConstant",
    "SoilStdWhitesConstant",
    "SoilBeddingAngle",
    "SoilDistBeddingAngle",
    "SoilStdBeddingAngle",
    "SoilPermeabKx",
    "SoilDistPermeabKx",
    "SoilStdPermeabKx",
};

// The position in this array is the module index. The empty spans at 0 and 16 keep the later sets
// in place; without the one at 16, the keys of module 17 would be found under 16. The spans only
// refer to the arrays above. If SoilModuleCount grows without a new entry here, the array still
// compiles and the new index gets an empty span, so that module would add no keys.
constexpr std::array<std::span<const std::string_view>, SoilModuleCount> ModuleKeys = {{
    {},           GeometryKeys, Module2Keys, Module3Keys,  TralkKeys,    Module5Keys,  Module6Keys,
    Module7Keys,  Module8Keys,  Module9Keys, Module10Keys, Module11Keys, Module12Keys, Module13Keys,
    Module14Keys, Module15Keys, {},          Module17Keys, Module18Keys,
}};

// The constant part of a TSSoilModuleInfo. The caption is missing here because
// InitializeKdSoilDefinition takes it from SoilModuleCaptions at the same index.
struct TModuleRow {
    // Plays no part in finding a key set; only the position of the row ties it to a module, so the
    // rows must stay in the order of ModuleKeys.
    std::string_view Name;
    // Copied as it stands into TSSoilModuleInfo. AddModuleKeys does not look at it, so it has no
    // influence on which keys a module gets.
    bool Flag;
};

// Rows other than 0, 1, 4 and 16 stand for further modules of the product family.
constexpr TModuleRow ModuleRows[SoilModuleCount] = {
    {"All", false},      {"Geometry", false}, {"Module2", false},  {"Module3", false},  {"Tralk", false},
    {"Module5", false},  {"Module6", false},  {"Module7", false},  {"Module8", true},   {"Module9", true},
    {"Module10", true},  {"Module11", true},  {"Module12", false}, {"Module13", false}, {"Module14", false},
    {"Module15", false}, {"Lerk", false},     {"Module17", true},  {"Module18", true},
};

}  // namespace

// The lower-case set decides whether the key is new, while the list receives the spelling of the
// caller. The first spelling wins: after "SoilPhi", adding "SOILPHI" changes nothing and Keys()
// still shows "SoilPhi". FKeys and FLowerKeys must grow together, which is why the other methods
// add keys only through this one.
void TDSoilDefinition::AddKey(std::string_view Key)
{
    // The second member of the result of insert is true only when the lower-case key was not there
    // yet, so a single lookup both tests and records it.
    if (FLowerKeys.insert(LowerCase(Key)).second) FKeys.emplace_back(Key);
}

// Looks in the hash set instead of walking FKeys, so the cost does not grow with the number of
// keys. The key must be folded by the same LowerCase as in AddKey, or keys that are held would not
// be found.
bool TDSoilDefinition::HasKey(std::string_view Key) const { return FLowerKeys.contains(LowerCase(Key)); }

// Adds to what the definition already holds and replaces nothing. Calling it with 2 and then 11
// leaves the 45 keys of module 2 as they are, since all five keys of module 11 are among them. The
// calls nest at most from 0 through AddAllModuleKeys to 16 and from there to 17 or 18.
void TDSoilDefinition::AddModuleKeys(int Index)
{
    // Has to come before the table is indexed: a negative index turned into std::size_t would
    // become a huge position far outside ModuleKeys. Such an index is ignored without an error.
    if (Index < 0 || Index >= SoilModuleCount) return;
    if (Index == SoilModuleAll) {
        AddAllModuleKeys();
    } else if (Index == SoilModuleLerk) {
        // On an empty definition this half gives 41 keys. The second half then adds 12 of its 16,
        // because "SoilColor", "SoilName", "SoilSoilType" and "SoilIsAquifer" are held by that
        // time, which makes 53.
        AddModuleKeys(SoilModuleLerkFirst);
        AddModuleKeys(SoilModuleLerkSecond);
    } else {
        // Index 4 walks the same table as AddTralkKeys but leaves FHasTralkKeys false. This costs
        // a later AddTralkKeys one more walk and changes no key.
        for (std::string_view key : ModuleKeys[static_cast<std::size_t>(Index)]) AddKey(key);
    }
}

// Modules 1 and 2 show the merging: the geometry gives 3 keys, module 2 repeats these and adds its
// other 42, so 45 are held before module 3 begins.
void TDSoilDefinition::AddAllModuleKeys()
{
    // Starts at 1 because index 0 would lead back into this method without end. Index 16 already
    // brings in 17 and 18, so their own turns add nothing more, and the order is the same as
    // without 16.
    for (int index = 1; index < SoilModuleCount; ++index) AddModuleKeys(index);
}

// May be called any number of times; after the first complete call it only tests the flag.
void TDSoilDefinition::AddTralkKeys()
{
    if (FHasTralkKeys) return;
    for (std::string_view key : TralkKeys) AddKey(key);
    // Set last, so that an exception while keys are being added leaves it false. The next call
    // then walks the table again and AddKey fills in just the missing ones.
    FHasTralkKeys = true;
}

// Everything is built in local owners first and handed over at the end. If building fails with an
// exception, the locals are released and the shared objects stay as they were.
void InitializeKdSoilDefinition()
{
    auto modules = std::make_unique<TSoilModuleTable>();
    // One index serves the table, ModuleRows and SoilModuleCaptions, so all three must keep the
    // same module order.
    for (std::size_t i = 0; i < modules->size(); ++i) {
        (*modules)[i].Name = ModuleRows[i].Name;
        (*modules)[i].Caption = SoilModuleCaptions[i];
        (*modules)[i].Flag = ModuleRows[i].Flag;
    }
    // Stays without keys here, so until someone adds some, HasKey answers false for whatever key
    // is asked.
    auto current = std::make_unique<TDSoilDefinition>();
    auto all = std::make_unique<TDSoilDefinition>();
    all->AddAllModuleKeys();
    SoilModules.Reset(std::move(modules));
    CurrentSoilDefinition.Reset(std::move(current));
    AllModulesSoilDefinition.Reset(std::move(all));
}

// Frees in the reverse order of creation. Soils and soil lists hold their definition as a plain
// pointer, so one that still points to either definition must not use it after this.
void FinalizeKdSoilDefinition()
{
    AllModulesSoilDefinition.Free();
    CurrentSoilDefinition.Free();
    SoilModules.Free();
}

}  // namespace vlk
