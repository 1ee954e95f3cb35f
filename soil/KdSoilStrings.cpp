/*
 * Holds the display texts of the soil parameters, of their choice values and of the soil modules,
 * built at compile time as sets of five language slots. Parameter rows are reached through
 * SoilParameterTexts and carry a key to match on, while the choice and module captions are named
 * constants used directly. The slot order is the rule they share: Dutch, English, German, French
 * and a fifth slot that repeats English. Nothing changes at run time, and constant initialisation
 * makes the texts usable even from other static initialisers.
 */
#include "KdSoilStrings.h"

#include <cstddef>
#include <string>

namespace vlk {

namespace {

// The Dutch text in slot 0 and the English one in every other slot.
constexpr TMultiLanguageText DutchEnglish(const char* Dutch, const char* English)
{
    // The outer braces belong to the struct and the inner ones to its slots. DutchEnglish("Zand",
    // "Sand") becomes Zand, Sand, Sand, Sand, Sand, so a German or French selection shows English
    // and not a blank. Both parameters have the same type, so swapped arguments compile and show
    // up only as exchanged languages. Pass string literals: they last for the whole program, as
    // the constants built from them need. A text with German or French wording of its own must
    // list its five slots instead.
    return TMultiLanguageText{{Dutch, English, English, English, English}};
}

// Empty braces value-initialise every slot, so no language has a text here. Rows use it for a unit
// or a description, never for a caption. It is not the same as the "-" unit: SoilPorosity shows
// "-" as a number without dimension, while SoilUseSoilType has no unit at all. Keep that
// difference when adding a row, and let code that reads a unit or description expect an unfilled
// slot.
constexpr TMultiLanguageText NoText{};

// Unit texts; the German slot writes the degree "grad".
constexpr TMultiLanguageText UnitDimensionless = DutchEnglish("-", "-");
// A label only: nothing is scaled by 100 here. Relative density, the KAS number and the three
// SoilLam rows carry it, whereas the porosity rows carry "-", so 35 under this label corresponds
// to 0.35 under the other.
constexpr TMultiLanguageText UnitPercent = DutchEnglish("%", "%");
// Written out slot by slot because the helper would put "deg" in the German slot as well. The
// standard deviations of phi and of the bedding angle use it too, since a deviation has the unit
// of its mean. Values under it need a factor of pi/180 before they go into a standard
// trigonometric function: 30 deg is about 0.524 rad.
constexpr TMultiLanguageText UnitDegree{{"graden", "deg", "grad", "deg", "deg"}};
// Spelled with a plain digit 2, so it does not compare equal to the next constant although both
// name the same unit. SoilElasticity is its only user; merging the two would change the text
// stored for that row.
constexpr TMultiLanguageText UnitKiloNewtonPerM2Plain = DutchEnglish("kN/m2", "kN/m2");
// One kN/m² is one kPa, so a modulus of 10 MPa reads 10000 under this label. The superscript is
// not an ASCII character: in UTF-8 these 5 characters take 6 bytes, so do not size or cut the text
// by its character count.
constexpr TMultiLanguageText UnitKiloNewtonPerM2 = DutchEnglish("kN/m²", "kN/m²");
// Only SoilCuGradient uses it, for the change of a strength per metre. A gradient of 2 over a
// layer of 3 m is a change of 6 kN/m². Dimensionally it equals kN/m³, but the longer form keeps a
// gradient apart from a unit weight on display.
constexpr TMultiLanguageText UnitKiloNewtonPerM2PerM = DutchEnglish("kN/m²/m", "kN/m²/m");
// Serves two different quantities: the unit weights SoilGamDry and SoilGamWet, and the upper and
// lower k values of the SoilKb, SoilKo, SoilCurKb and SoilCurKo rows. A change of text meant for
// one group reaches the other as well.
constexpr TMultiLanguageText UnitKiloNewtonPerM3 = DutchEnglish("kN/m³", "kN/m³");
// Shared by the capillary height, the co-ordinates of the preconsolidation stress and the
// fluctuation scales. Grain diameters do not use it; they have smaller units of their own.
constexpr TMultiLanguageText UnitMetre = DutchEnglish("m", "m");
// The word for day is translated, so the Dutch slot differs from the others. It labels the
// vertical and horizontal permeability, while Kx and Ky are in metres per second. A value taken
// from one group to the other needs the factor 86400: 1 m/day is about 1.16e-5 m/s.
constexpr TMultiLanguageText UnitMetrePerDay = DutchEnglish("m/dag", "m/day");
constexpr TMultiLanguageText UnitMetrePerSecond = DutchEnglish("m/s", "m/s");
// Only SoilDiameterD50 is in millimetres. D60 and D70 are in micrometres, so a median of 0.2 has
// to be taken as 200 before it is compared with them.
constexpr TMultiLanguageText UnitMillimetre = DutchEnglish("mm", "mm");
// Labels the consolidation coefficient and its standard deviation. The time base is the second, so
// combining such a value with a permeability in m/day first needs the 86400 seconds of a day.
constexpr TMultiLanguageText UnitM2PerSecond = DutchEnglish("m²/s", "m²/s");
// Labels D60, D70 and the standard deviation of D70. A millimetre is 1000 of these, so 0.15 mm
// reads 150. The distribution row of D70 has NoText instead, as it holds a choice and not a
// length.
constexpr TMultiLanguageText UnitMicrometre = DutchEnglish("µm", "µm");

// Key, caption, unit, description.
constexpr TSoilParameterTexts ParameterTexts[] = {
    {"SoilName", DutchEnglish("Grondsoortnaam", "Soil name"), NoText, NoText},
    {"SoilColor", DutchEnglish("Kleur", "Color"), NoText, NoText},
    {"SoilSoilType", DutchEnglish("Grondtype", "Soil type"), UnitDimensionless, NoText},
    {"SoilUseSoilType", DutchEnglish("Grondtype gebruiken", "Use soil type"), NoText, NoText},
    {"SoilSelected", DutchEnglish("Geselecteerd", "Selected"), NoText, NoText},
    {"SoilBelgianSoilType", DutchEnglish("Belgisch grondtype", "Belgian soil type"), NoText, NoText},
    {"SoilGrainType", DutchEnglish("Korreltype", "Grain type"), NoText, NoText},
    {"SoilExcessPorePressure",
     DutchEnglish("Wateroverspanning (delta u)", "Excess porewater pressure (delta u)"), UnitKiloNewtonPerM2,
     NoText},
    {"SoilPorePressureFactor", DutchEnglish("Waterspanningsfactor (alpha)", "Pore pressure factor (alpha)"),
     UnitDimensionless, NoText},
    {"SoilGamDry", DutchEnglish("Gamma-@onverzadigd", "Gamma-@unsat"), UnitKiloNewtonPerM3,
     DutchEnglish("Totaal volumegewicht boven de freatische lijn (in het algemeen onverzadigd)",
                  "Total unit weight above phreatic level (generally unsaturated)")},
    {"SoilGamWet", DutchEnglish("Gamma-@verzadigd", "Gamma-@sat"), UnitKiloNewtonPerM3,
     DutchEnglish("Totaal volumegewicht onder de freatische lijn (in het algemeen verzadigd)",
                  "Total unit weight below phreatic level (generally saturated)")},
    {"SoilInitialVoidRatio", DutchEnglish("Initieel poriëngetal (e0)", "Initial void ratio (e0)"),
     UnitDimensionless,
     DutchEnglish("e0 hangt via e0 = n0 / (1-n0) samen met de initiële porositeit n0",
                  "e0 is related to the initial porosity n0 via e0 = n0 / (1-n0)")},
    {"SoilPorosity", DutchEnglish("Porositeit", "Porosity"), UnitDimensionless, NoText},
    {"SoilMinPorosity", DutchEnglish("Minimale porositeit", "Minimal Porosity"), UnitDimensionless, NoText},
    {"SoilMaxPorosity", DutchEnglish("Maximale porositeit", "Maximal Porosity"), UnitDimensionless, NoText},
    {"SoilRelativeDensity", DutchEnglish("Relatieve dichtheid", "Relative density"), UnitPercent, NoText},
    {"SoilKASNumber", DutchEnglish("KAS-getal", "KAS number"), UnitPercent, NoText},
    {"SoilUniformity", DutchEnglish("Uniformiteitscoëfficiënt", "Uniformity coefficient"), UnitDimensionless,
     NoText},
    {"SoilMinVoidRatio", DutchEnglish("Minimaal poriëngetal", "Minimum Void Ratio"), UnitDimensionless,
     NoText},
    {"SoilMaxVoidRatio", DutchEnglish("Maximaal poriëngetal", "Maximum Void Ratio"), UnitDimensionless,
     NoText},
    {"SoilRestSlope", DutchEnglish("Rusthelling", "Rest slope"), NoText, NoText},
    {"SoilCapillaryHeight", DutchEnglish("Capillaire stijghoogte", "Capillary height"), UnitMetre, NoText},
    {"SoilDiameterD50", DutchEnglish("D50 (mediaan)", "D50 (median)"), UnitMillimetre, NoText},
    {"SoilDiameterD60", DutchEnglish("Korreldiameter D60", "Particle diameter D60"), UnitMicrometre, NoText},
    {"SoilDiameterD70", DutchEnglish("Korreldiameter D70", "Particle diameter D70"), UnitMicrometre, NoText},
    {"SoilDistDiameterD70",
     DutchEnglish("Verdeling@Korreldiameter D70", "Distribution@Particle diameter D70"), NoText, NoText},
    {"SoilStdDiameterD70",
     DutchEnglish("Standaardafwijking@Korreldiameter D70", "Standard devation@Particle diameter D70"),
     UnitMicrometre, NoText},
    {"SoilEModSoil", DutchEnglish("Emod", "Emod"), UnitKiloNewtonPerM2,
     DutchEnglish("Elasticiteitsmodulus van Young", "Youngs modulus")},
    {"SoilEModSoilBottom", DutchEnglish("Emod onderzijde", "Emod bottom"), UnitKiloNewtonPerM2,
     DutchEnglish("Elasticiteitsmodulus van Young", "Youngs modulus")},
    {"SoilEModMenard", DutchEnglish("Emod Menard", "Emod Menard"), UnitKiloNewtonPerM2,
     DutchEnglish("Elasticiteitsmodulus van Young", "Youngs modulus")},
    {"SoilNu", DutchEnglish("Nu", "Nu"), UnitDimensionless,
     DutchEnglish("Dwarscontractiecoëfficiënt van Poisson", "Poisson ratio")},
    {"SoilCohesion", DutchEnglish("Cohesie (c')", "Cohesion (c')"), UnitKiloNewtonPerM2, NoText},
    {"SoilAdhesion", DutchEnglish("Adhesie (alpha)", "Adhesion (alpha)"), UnitKiloNewtonPerM2, NoText},
    {"SoilPhi", DutchEnglish("Hoek van inwendige wrijving (phi)", "Friction angle (phi)"), UnitDegree,
     DutchEnglish("Hoek van inwendige wrijving", "Angle of internal friction")},
    {"SoilDilatancy", DutchEnglish("Dilatantie (psi)", "Dilatancy (psi)"), UnitDegree, NoText},
    {"SoilDelta", DutchEnglish("Wandwrijvingshoek delta", "Delta friction angle"), UnitDegree, NoText},
    {"SoilCu", DutchEnglish("Cu (ongedraineerd)", "Cu (F_undrained)"), UnitKiloNewtonPerM2,
     DutchEnglish("Ongedraineerde schuifsterkte", "Undrained shear strength")},
    {"SoilCuTop", DutchEnglish("Cu bovenzijde", "Cu top"), UnitKiloNewtonPerM2, NoText},
    {"SoilCuBottom", DutchEnglish("Cu onderzijde", "Cu bottom"), UnitKiloNewtonPerM2, NoText},
    {"SoilCuGradient", DutchEnglish("Cu gradiënt", "Cu gradient"), UnitKiloNewtonPerM2PerM, NoText},
    {"SoilStressTableName", DutchEnglish("Spanningstabel", "Stress table"), NoText, NoText},
    {"SoilStressTableNr", DutchEnglish("Nummer spanningstabel", "Stress table number"), UnitDimensionless,
     NoText},
    {"SoilStressTableNumberOfTests", DutchEnglish("Aantal proeven", "Number of tests"), UnitDimensionless,
     NoText},
    {"SoilStressTableSigma", DutchEnglish("Sigma", "Sigma"), UnitKiloNewtonPerM2, NoText},
    {"SoilStressTableTau", DutchEnglish("Tau", "Tau"), UnitKiloNewtonPerM2, NoText},
    {"SoilStressTableTauCharacteristic", DutchEnglish("Tau karakteristiek", "Taucharacteristic"),
     UnitKiloNewtonPerM2, NoText},
    {"SoilStressTableTauMean", DutchEnglish("Tau gemiddeld", "Taumean"), UnitKiloNewtonPerM2, NoText},
    {"SoilBondStressTableName", DutchEnglish("Hechtspanningstabel", "BondStress table"), NoText, NoText},
    {"SoilBondStressTableNr", DutchEnglish("Nummer hechtspanningstabel", "BondStress table number"),
     UnitDimensionless, NoText},
    {"SoilBondStressTableSigmaUltimate", DutchEnglish("Sigma uiterst", "Sigma ultimate"), UnitKiloNewtonPerM2,
     NoText},
    {"SoilBondStressTableTauUltimate", DutchEnglish("Tau uiterst", "Tau ultimate"), UnitKiloNewtonPerM2,
     NoText},
    {"SoilMatStrengthType", DutchEnglish("Schuifsterkte", "Shear strength"), NoText, NoText},
    {"SoilProbInputValues", DutchEnglish("Invoerwaarden", "Input values"), NoText, NoText},
    {"SoilRatioCuPc", DutchEnglish("Verhouding Cu/Pc", "Ratio Cu/Pc"), UnitDimensionless, NoText},
    {"SoilMaxConeResistType", DutchEnglish("Type max. conusweerstand", "Max. cone resistance type"), NoText,
     DutchEnglish("Methode om de maximale conusweerstand op te geven",
                  "Method to specify maximum cone resistance")},
    {"SoilMaxConeResist", DutchEnglish("Maximale conusweerstand", "Maximum cone resistance"),
     UnitKiloNewtonPerM2, NoText},
    {"SoilUseTension", DutchEnglish("Trek toepassen", "Apply tension"), NoText, NoText},
    {"SoilPreconIsotacheType", DutchEnglish("Type voorbelasting (Darcy)", "Preconsolidation type (Darcy)"),
     NoText, NoText},
    {"SoilPreconKoppejanType",
     DutchEnglish("Type voorbelasting (Terzaghi)", "Preconsolidation type (Terzaghi)"), NoText, NoText},
    {"SoilPc", DutchEnglish("Grensspanning", "Preconsolidation pressure"), UnitKiloNewtonPerM2, NoText},
    {"SoilOCR", DutchEnglish("Overconsolidatiegraad (OCR)", "Overconsolidation ratio (OCR)"),
     UnitDimensionless, NoText},
    {"StrengthIncreaseExponent", DutchEnglish("sterkte-toenameexponent m", "strength increase exponent m"),
     UnitDimensionless, NoText},
    {"SoilPOP", DutchEnglish("Pre-overburden pressure (POP)", "Pre-overburden pressure (POP)"),
     UnitKiloNewtonPerM2, NoText},
    {"SoilK0", DutchEnglish("K0", "K0"), UnitDimensionless, NoText},
    {"SoilLimitStress", DutchEnglish("Limietspanning", "Limit stress"), UnitKiloNewtonPerM2, NoText},
    {"SoilDrained", DutchEnglish("Gedraineerd", "Drained"), NoText, NoText},
    {"ApAsApproximationByCpCs", DutchEnglish("ApAsApproximationByCpCs", "ApAsApproximationByCpCs"), NoText,
     NoText},
    {"SoilUseEquivalentAge", DutchEnglish("Equivalente ouderdom gebruiken", "Use equivalent age"), NoText,
     NoText},
    {"SoilEquivalentAge", DutchEnglish("Equivalente ouderdom", "Equivalent age"), NoText, NoText},
    {"SoilRheologicalCoefficient", DutchEnglish("Reologische coëfficiënt", "Rheological coefficient"),
     UnitDimensionless, DutchEnglish("Reologische coëfficiënt (alpha)", "Rheological coefficient (alpha)")},
    {"SecondarySwellingReduced", DutchEnglish("Gereduceerde secundaire zwel", "Secondary Swelling Reduced"),
     NoText, DutchEnglish("Gereduceerde secundaire zwel", "Secondary Swelling Reduced")},
    {"SecondarySwellingFactor", DutchEnglish("Secundaire zwelfactor", "Secondary Swelling Factor"),
     UnitDimensionless, DutchEnglish("Secundaire zwelfactor", "Secondary Swelling Factor")},
    {"UnloadingStressRatio", DutchEnglish("Ontlastingsspanningsverhouding", "Unloading Stress Ratio"),
     UnitDimensionless, DutchEnglish("Ontlastingsspanningsverhouding", "Unloading Stress Ratio")},
    {"xCoorSoilPc", DutchEnglish("X-coördinaat grensspanning", "X-Co-ordinate preconsolidation stress"),
     UnitMetre, NoText},
    {"yCoorSoilPc", DutchEnglish("Y-coördinaat grensspanning", "Y-Co-ordinate preconsolidation stress"),
     UnitMetre, NoText},
    {"IsPopCalculated", DutchEnglish("Is POP berekend", "Is Pop calculated"), NoText, NoText},
    {"IsOCRCalculated",
     TMultiLanguageText{{"Is OCR berekend", "Is the OCR calculated", "IIs the OCR calculated",
                         "Is the OCR calculated", "Is the OCR calculated"}},
     NoText, NoText},
    {"SoilMatType", DutchEnglish("Materiaaltype", "Material type"), NoText, NoText},
    {"SoilWhitesConstant", DutchEnglish("Constante van White", "White's constant"), UnitDimensionless,
     DutchEnglish("Constante van White", "White's constant")},
    {"SoilBeddingAngle", DutchEnglish("Rolweerstandshoek", "Bedding angle"), UnitDegree,
     DutchEnglish("Rolweerstandshoek", "Bedding angle")},
    {"SoilDistWhitesConstant", DutchEnglish("Verdeling@Constante van White", "Distribution@White's constant"),
     NoText, DutchEnglish("Verdeling@Constante van White", "Distribution@White's constant")},
    {"SoilStdWhitesConstant",
     DutchEnglish("Standaardafwijking@Constante van White", "Standard deviation@White's constant"),
     UnitDimensionless,
     DutchEnglish("Standaardafwijking@Constante van White", "Standard deviation@White's constant")},
    {"SoilDistBeddingAngle", DutchEnglish("Verdeling@Rolweerstandshoek", "Distribution@Bedding angle"),
     NoText, DutchEnglish("Verdeling@Rolweerstandshoek", "Distribution@Bedding angle")},
    {"SoilStdBeddingAngle",
     DutchEnglish("Standaardafwijking@Rolweerstandshoek", "Standard deviation@Bedding angle"), UnitDegree,
     DutchEnglish("Standaardafwijking@Rolweerstandshoek", "Standard deviation@Bedding angle")},
    {"SoilPermeabKx", DutchEnglish("Doorlatendheid Kx", "Permeability Kx"), UnitMetrePerSecond, NoText},
    {"SoilPermeabKy", DutchEnglish("Doorlatendheid Ky", "Permeability Ky"), UnitMetrePerSecond, NoText},
    {"SoilCv", DutchEnglish("Consolidatiecoëfficiënt (Cv)", "Consolidation coefficient (Cv)"),
     UnitM2PerSecond, NoText},
    {"SoilPermeabilityVer", DutchEnglish("Verticale doorlatendheid", "Vertical permeability"),
     UnitMetrePerDay, NoText},
    {"SoilPermeabilityHor", DutchEnglish("Horizontale doorlatendheid", "Horizontal permeability"),
     UnitMetrePerDay, NoText},
    {"SoilPermeabilityHorFactor",
     DutchEnglish("Factor horizontale doorlatendheid", "Horizontal permeability factor"), UnitDimensionless,
     NoText},
    {"SoilPermHorAsFactor",
     DutchEnglish("Horizontale doorlatendheid als factor", "Horizontal permeability as factor"), NoText,
     DutchEnglish("Horizontale doorlatendheid als factor maal de verticale doorlatendheid",
                  "Horizontal permeability as factor times vertical permeability")},
    {"SoilPermType", DutchEnglish("Type rekafhankelijke doorlatendheid", "Permeability strain type"), NoText,
     NoText},
    {"SoilStorageType", DutchEnglish("Type berging", "Storage type"), NoText, NoText},
    {"SoilPermeabilityStrainFactor", DutchEnglish("Rekfactor doorlatendheid", "Permeability strain factor"),
     UnitDimensionless, NoText},
    {"SoilPermeabilityStrainModulus",
     DutchEnglish("Rekmodulus doorlatendheid", "Permeability strain modulus"), UnitDimensionless, NoText},
    {"SoilIsPermeabilityStrainDependent",
     DutchEnglish("Doorlatendheid is rekafhankelijk", "Permeability is strain dependent"), NoText, NoText},
    {"SoilIsAquifer", DutchEnglish("Is watervoerend pakket", "Is aquifer"), NoText, NoText},
    {"SoilDistPermeabKx", DutchEnglish("Verdeling@Doorlatendheid Kx", "Distribution@Permeability Kx"), NoText,
     NoText},
    {"SoilStdPermeabKx",
     DutchEnglish("Standaardafwijking@Doorlatendheid Kx", "Standard deviation@Permeability Kx"),
     UnitMetrePerSecond, NoText},
    {"SoilUseProbDefaults",
     DutchEnglish("Probabilistische standaardwaarden gebruiken", "Use probabilistic defaults"), NoText,
     NoText},
    {"SoilStdCohesion", DutchEnglish("Standaardafwijking cohesie", "Standard deviation cohesion"),
     UnitKiloNewtonPerM2, NoText},
    {"SoilStdPhi", DutchEnglish("Standaardafwijking phi", "Standard deviation phi"), UnitDegree, NoText},
    {"SoilStdRatioCuPc",
     DutchEnglish("Standaardafwijking verhouding Cu/Pc", "Standard deviation ratio Cu/Pc"), UnitDimensionless,
     NoText},
    {"SoilStdRatioCuPcPassive",
     DutchEnglish("Standaardafwijking passieve verhouding Cu/Pc", "Standard deviation passive ratio Cu/Pc"),
     UnitDimensionless, NoText},
    {"SoilStdRatioCuPcActive",
     DutchEnglish("Standaardafwijking actieve verhouding Cu/Pc", "Standard deviation active ratio Cu/Pc"),
     UnitDimensionless, NoText},
    {"SoilStdCu", DutchEnglish("Standaardafwijking Cu", "Standard deviation Cu"), UnitKiloNewtonPerM2,
     NoText},
    {"SoilStdCuTop", DutchEnglish("Standaardafwijking Cu bovenzijde", "Standard deviation Cu top"),
     UnitKiloNewtonPerM2, NoText},
    {"SoilStdCuGradient", DutchEnglish("Standaardafwijking Cu gradiënt", "Standard deviation Cu gradient"),
     UnitKiloNewtonPerM2, NoText},
    {"SoilStdPn", DutchEnglish("Standaardafwijking waterspanning pn", "Standard deviation press pn"),
     UnitKiloNewtonPerM2,
     DutchEnglish("Standaardafwijking waterspanning", "Standard deviation hydraulic pressure")},
    {"SoilDistCohesion", DutchEnglish("Verdeling cohesie", "Distribution cohesion"), UnitDimensionless,
     NoText},
    {"SoilDistPhi", DutchEnglish("Verdeling phi", "Distribution phi"), UnitDimensionless, NoText},
    {"SoilDistStressTable", DutchEnglish("Verdeling spanningstabel", "Distribution stress table"),
     UnitDimensionless, NoText},
    {"SoilDistRatioCuPc", DutchEnglish("Verdeling verhouding Cu/Pc", "Distribution ratio Cu/Pc"),
     UnitDimensionless, NoText},
    {"SoilDistRatioCuPcPassive",
     DutchEnglish("Verdeling passieve verhouding Cu/Pc", "Distribution passive ratio Cu/Pc"),
     UnitDimensionless, NoText},
    {"SoilDistRatioCuPcActive",
     DutchEnglish("Verdeling actieve verhouding Cu/Pc", "Distribution active ratio Cu/Pc"), UnitDimensionless,
     NoText},
    {"SoilDistCu", DutchEnglish("Verdeling Cu", "Distribution Cu"), UnitDimensionless, NoText},
    {"SoilDistCuTop", DutchEnglish("Verdeling Cu bovenzijde", "Distribution Cu top"), UnitDimensionless,
     NoText},
    {"SoilDistCuGradient", DutchEnglish("Verdeling Cu gradiënt", "Distribution Cu gradient"),
     UnitDimensionless, NoText},
    {"SoilDistPn", DutchEnglish("Verdeling waterspanning", "Distribution hydraulic pressure"),
     UnitDimensionless, NoText},
    {"SoilCorrelationCPhi", DutchEnglish("Correlatiecoëfficiënt c-phi", "Correlation coefficient c-phi"),
     UnitDimensionless,
     DutchEnglish("Correlatiecoëfficiënt tussen cohesie en phi",
                  "Correlation coefficient between cohesion and phi")},
    {"SoilRatioCuPcPassive", DutchEnglish("Passieve verhouding Cu/Pc", "Passive ratio Cu/Pc"),
     UnitDimensionless, NoText},
    {"SoilRatioCuPcActive", DutchEnglish("Actieve verhouding Cu/Pc", "Active ratio Cu/Pc"), UnitDimensionless,
     NoText},
    {"SoilCuPassiveTop", DutchEnglish("Passieve Cu bovenzijde", "Passive Cu top"), UnitDimensionless, NoText},
    {"SoilCuPassiveBottom", DutchEnglish("Passieve Cu onderzijde", "Passive Cu bottom"), UnitDimensionless,
     NoText},
    {"SoilCuActiveTop", DutchEnglish("Actieve Cu bovenzijde", "Active Cu top"), UnitDimensionless, NoText},
    {"SoilCuActiveBottom", DutchEnglish("Actieve Cu onderzijde", "Active Cu bottom"), UnitDimensionless,
     NoText},
    {"SoilUniformRatioCuPc", DutchEnglish("Uniforme verhouding Cu/Pc", "Uniform ratio Cu/Pc"), NoText,
     NoText},
    {"SoilUniformCu", DutchEnglish("Uniforme Cu", "Uniform Cu"), NoText, NoText},
    {"SoilDesignPartialCohesion",
     DutchEnglish("Partiële factor ontwerpwaarde cohesie", "Design partial cohesion"), UnitDimensionless,
     DutchEnglish("Ontwerpwaarde partiële factor cohesie", "Design value partial cohesion")},
    {"SoilDesignStdCohesion",
     DutchEnglish("Standaardafwijkingsfactor ontwerpwaarde cohesie", "Design std dev cohesion"),
     UnitDimensionless,
     DutchEnglish("Ontwerpwaarde standaardafwijking cohesie", "Design value standard deviation cohesion")},
    {"SoilDesignPartialPhi", DutchEnglish("Partiële factor ontwerpwaarde phi", "Design partial phi"),
     UnitDimensionless, DutchEnglish("Ontwerpwaarde partiële factor phi", "Design value partial phi")},
    {"SoilDesignStdPhi", DutchEnglish("Standaardafwijkingsfactor ontwerpwaarde phi", "Design std dev phi"),
     UnitDimensionless,
     DutchEnglish("Ontwerpwaarde standaardafwijking phi", "Design value standard deviation phi")},
    {"SoilDesignPartialStressTable",
     DutchEnglish("Partiële factor ontwerpwaarde spanningstabel", "Design partial stress table"),
     UnitDimensionless,
     DutchEnglish("Ontwerpwaarde partiële factor spanningstabel", "Design value partial stress table")},
    {"SoilDesignStdStressTable",
     DutchEnglish("Standaardafwijkingsfactor ontwerpwaarde spanningstabel", "Design std dev stress table"),
     UnitDimensionless,
     DutchEnglish("Ontwerpwaarde standaardafwijking spanningstabel",
                  "Design value standard deviation stress table")},
    {"SoilDesignPartialRatioCuPc",
     DutchEnglish("Partiële factor ontwerpwaarde verhouding Cu/Pc", "Design partial ratio Cu/Pc"),
     UnitDimensionless,
     DutchEnglish("Ontwerpwaarde partiële factor verhouding Cu/Pc", "Design value partial ratio Cu/Pc")},
    {"SoilDesignStdRatioCuPc",
     DutchEnglish("Standaardafwijkingsfactor ontwerpwaarde verhouding Cu/Pc", "Design std dev ratio Cu/Pc"),
     UnitDimensionless,
     DutchEnglish("Ontwerpwaarde standaardafwijking verhouding Cu/Pc",
                  "Design value standard deviation ratio Cu/Pc")},
    {"SoilDesignPartialCu", DutchEnglish("Partiële factor ontwerpwaarde Cu", "Design partial Cu"),
     UnitDimensionless, DutchEnglish("Ontwerpwaarde partiële factor Cu", "Design value partial Cu")},
    {"SoilDesignStdCu", DutchEnglish("Standaardafwijkingsfactor ontwerpwaarde Cu", "Design std dev Cu"),
     UnitDimensionless,
     DutchEnglish("Ontwerpwaarde standaardafwijking Cu", "Design value standard deviation Cu")},
    {"SoilDesignPartialPOP", DutchEnglish("Partiële factor ontwerpwaarde POP", "Design partial POP"),
     UnitDimensionless, DutchEnglish("Ontwerpwaarde partiële factor POP", "Design value partial POP")},
    {"SoilDesignStdPOP", DutchEnglish("Standaardafwijkingsfactor ontwerpwaarde POP", "Design std dev POP"),
     UnitDimensionless,
     DutchEnglish("Ontwerpwaarde standaardafwijking POP", "Design value standard deviation POP")},
    {"SoilDesignPartialRRatio", DutchEnglish("Partiële factor ontwerpwaarde RR", "Design partial RRatio"),
     UnitDimensionless,
     DutchEnglish("Ontwerpwaarde partiële factor samendrukkingsverhouding",
                  "Design value partial compression ratio")},
    {"SoilDesignStdRRatio",
     DutchEnglish("Standaardafwijkingsfactor ontwerpwaarde RR", "Design std dev RRatio"), UnitDimensionless,
     DutchEnglish("Ontwerpwaarde standaardafwijking samendrukkingsverhouding",
                  "Design value standard deviation compression ratio")},
    {"SoilDistribution", DutchEnglish("Verdeling", "Distribution"), NoText, NoText},
    {"SoilStdCv",
     DutchEnglish("Standaardafwijking consolidatiecoëfficiënt (Cv)",
                  "Standard deviation consolidation coefficient (Cv)"),
     UnitM2PerSecond, NoText},
    {"SoilStdPc",
     DutchEnglish("Standaardafwijking grensspanning", "Standard deviation preconsolidation pressure"),
     UnitKiloNewtonPerM2, NoText},
    {"SoilStdPOP", DutchEnglish("Standaardafwijking POP", "Standard deviation POP"), UnitKiloNewtonPerM2,
     DutchEnglish("Standaardafwijking pre-overburden pressure (POP)",
                  "Standard deviation pre-overburden pressure (POP)")},
    {"SoilStdC", DutchEnglish("Standaardafwijking C", "Standard deviation C"), UnitDimensionless,
     DutchEnglish("Standaardafwijking samendrukkingsconstante Terzaghi (ln)",
                  "Standard deviation compression constant Terzaghi (ln)")},
    {"SoilStdCp", DutchEnglish("Standaardafwijking Cp", "Standard deviation Cp"), UnitDimensionless,
     DutchEnglish("Standaardafwijking primaire samendrukkingscoëfficiënt onder de grensspanning",
                  "Standard deviation primary compression coefficient below preconsolidation pressure")},
    {"SoilStdCp1", DutchEnglish("Standaardafwijking Cp'", "Standard deviation Cp'"), UnitDimensionless,
     DutchEnglish("Standaardafwijking primaire samendrukkingscoëfficiënt boven de grensspanning",
                  "Standard deviation primary compression coefficient above preconsolidation pressure")},
    {"SoilStdCs", DutchEnglish("Standaardafwijking Cs", "Standard deviation Cs"), UnitDimensionless,
     DutchEnglish("Standaardafwijking secundaire samendrukkingscoëfficiënt onder de grensspanning",
                  "Standard deviation secondary compression coefficient below preconsolidation pressure")},
    {"SoilStdCs1", DutchEnglish("Standaardafwijking Cs'", "Standard deviation Cs'"), UnitDimensionless,
     DutchEnglish("Standaardafwijking secundaire samendrukkingscoëfficiënt boven de grensspanning",
                  "Standard deviation secondary compression coefficient above preconsolidation pressure")},
    {"SoilDistPOP", DutchEnglish("Verdeling POP", "Distribution POP"), UnitDimensionless,
     DutchEnglish("Verdeling pre-overburden pressure (POP)", "Distribution pre-overburden pressure (POP)")},
    {"SoilSoilGroup", DutchEnglish("Grondgroep", "Soil group"), NoText, NoText},
    {"SoilHorFluctScaleCoh", DutchEnglish("Dh cohesie", "Dh cohesion"), UnitMetre,
     DutchEnglish("Horizontale fluctuatieschaal van de cohesie", "Horizontal fluctuation scale of cohesion")},
    {"SoilVertFluctScaleCoh", DutchEnglish("Dv cohesie", "Dv cohesion"), UnitMetre,
     DutchEnglish("Verticale fluctuatieschaal van de cohesie", "Vertical fluctuation scale of cohesion")},
    {"SoilNumberOfTestsCoh", DutchEnglish("Aantal proeven cohesie", "Number of tests cohesion"),
     UnitDimensionless,
     DutchEnglish("Aantal proeven voor de bepaling van de cohesie", "Number of tests to determine cohesion")},
    {"SoilVarianceRatioCoh",
     DutchEnglish("Verticale / totale variantie cohesie", "Vertical / total variance cohesion"),
     UnitDimensionless,
     DutchEnglish("Verhouding van verticale en totale variantie cohesie",
                  "Ratio of vertical and total variance cohesion")},
    {"SoilHorFluctScalePhi", DutchEnglish("Dh phi", "Dh phi"), UnitMetre,
     DutchEnglish("Horizontale fluctuatieschaal van phi", "Horizontal fluctuation scale of phi")},
    {"SoilVertFluctScalePhi", DutchEnglish("Dv phi", "Dv phi"), UnitMetre,
     DutchEnglish("Verticale fluctuatieschaal van phi", "Vertical fluctuation scale of phi")},
    {"SoilNumberOfTestsPhi", DutchEnglish("Aantal proeven phi", "Number of tests phi"), UnitDimensionless,
     DutchEnglish("Aantal proeven voor de bepaling van phi", "Number of tests to determine phi")},
    {"SoilVarianceRatioPhi",
     DutchEnglish("Verticale / totale variantie phi", "Vertical / total variance phi"), UnitDimensionless,
     DutchEnglish("Verhouding van verticale en totale variantie phi",
                  "Ratio of vertical and total variance phi")},
    {"SoilC", DutchEnglish("C", "C"), UnitDimensionless,
     DutchEnglish("Samendrukkingsconstante Terzaghi (ln)", "Compression constant Terzaghi (ln)")},
    {"SoilCp", DutchEnglish("Cp", "Cp"), UnitDimensionless,
     DutchEnglish("Primaire samendrukkingscoëfficiënt onder de grensspanning",
                  "Primary compression coefficient below preconsolidation pressure")},
    {"SoilCp1", DutchEnglish("Cp'", "Cp'"), UnitDimensionless,
     DutchEnglish("Primaire samendrukkingscoëfficiënt boven de grensspanning",
                  "Primary compression coefficient above preconsolidation pressure")},
    {"SoilCs", DutchEnglish("Cs", "Cs"), UnitDimensionless,
     DutchEnglish("Secundaire samendrukkingscoëfficiënt onder de grensspanning",
                  "Secondary compression coefficient below preconsolidation pressure")},
    {"SoilCs1", DutchEnglish("Cs'", "Cs'"), UnitDimensionless,
     DutchEnglish("Secundaire samendrukkingscoëfficiënt boven de grensspanning",
                  "Secondary compression coefficient above preconsolidation pressure")},
    {"SoilAp", DutchEnglish("Primaire zwelconstante (Ap)", "Primary swelling constant (Ap)"),
     UnitDimensionless, NoText},
    {"SoilAsec", DutchEnglish("Secundaire zwelconstante (As)", "Secondary swelling constant (As)"),
     UnitDimensionless, NoText},
    {"SoilCar", DutchEnglish("Car", "Car"), UnitDimensionless,
     DutchEnglish("Secundaire samendrukkingsindex onder de grensspanning",
                  "Secondary compression index below preconsolidation pressure")},
    {"SoilCa", DutchEnglish("Ca", "Ca"), UnitDimensionless,
     DutchEnglish("Ca relateert de lineaire rek (ten opzichte van de beginhoogte) aan de logaritme van de "
                  "tijd tijdens maagdelijke belasting",
                  "Ca relates the linear strain (referred to the initial height) to the logarithm of time "
                  "during virgin loading")},
    {"SoilCompRatio", DutchEnglish("Type samendrukkingsparameters", "Compression parameters type"), NoText,
     NoText},
    {"SoilRRatio", DutchEnglish("RR", "RR"), UnitDimensionless,
     DutchEnglish("RR relateert de lineaire rek (ten opzichte van de beginhoogte) aan de logaritme van de "
                  "spanning tijdens ont-/herbelasting. RR=Cr/(1+e0)",
                  "RR relates the linear strain (referred to the initial height) to the logarithm of stress "
                  "during un-/reloading. RR=Cr/(1+e0)")},
    {"SoilCRatio", DutchEnglish("CR", "CR"), UnitDimensionless,
     DutchEnglish("CR relateert de lineaire rek (ten opzichte van de beginhoogte) aan de logaritme van de "
                  "spanning tijdens maagdelijke belasting. CR=Cc/(1+e0)",
                  "CR relates the linear strain (referred to the initial height) to the logarithm of stress "
                  "during virgin loading. CR=Cc/(1+e0)")},
    {"SoilSRatio", DutchEnglish("Zwelverhouding (SR)", "Swelling ratio (SR)"), UnitDimensionless, NoText},
    {"SoilCrIndex", DutchEnglish("Herbelastings- / zwelindex (Cr)", "Reloading / swelling index (Cr)"),
     UnitDimensionless,
     DutchEnglish("Cr relateert de lineaire rek (ten opzichte van de beginhoogte) aan de logaritme van de "
                  "spanning tijdens ont-/herbelasting",
                  "Cr relates the linear strain (referred to the initial height) to the logarithm of stress "
                  "during un-/reloading")},
    {"SoilCcIndex", DutchEnglish("Samendrukkingsindex (Cc)", "Compression ratio (Cc)"), UnitDimensionless,
     DutchEnglish("Cc relateert de lineaire rek (ten opzichte van de beginhoogte) aan de logaritme van de "
                  "spanning tijdens maagdelijke belasting",
                  "Cc relates the linear strain (referred to the initial height) to the logarithm of stress "
                  "during virgin loading")},
    {"SoilCswIndex", DutchEnglish("Zwelindex (Csw)", "Swelling index (Csw)"), UnitDimensionless, NoText},
    {"SoilPriCompIndex",
     DutchEnglish("Herbelastings-/ zwelconstante (a)", "Reloading/ swelling constant (a)"), UnitDimensionless,
     DutchEnglish("a relateert de natuurlijke rek (ten opzichte van de vervormde hoogte) aan de natuurlijke "
                  "logaritme van de spanning tijdens ont-/herbelasting",
                  "a relates the natural strain (referred to the deformed height) to the natural logarithm "
                  "of stress during un-/reloading")},
    {"SoilSecCompIndex",
     DutchEnglish("Primaire samendrukkingsconstante (b)", "Primary compression constant (b)"),
     UnitDimensionless,
     DutchEnglish("b relateert de natuurlijke rek (ten opzichte van de vervormde hoogte) aan de natuurlijke "
                  "logaritme van de spanning tijdens maagdelijke belasting",
                  "b relates the natural strain (referred to the deformed height) to the natural logarithm "
                  "of stress during virgin loading")},
    {"SoilSecCompRate",
     DutchEnglish("Secundaire samendrukkingsconstante (c)", "Secondary compression constant (c)"),
     UnitDimensionless,
     DutchEnglish("c relateert de natuurlijke rek (ten opzichte van de vervormde hoogte) aan de natuurlijke "
                  "logaritme van de tijd tijdens maagdelijke belasting",
                  "c relates the natural strain (referred to the deformed height) to the natural logarithm "
                  "of time during virgin loading")},
    {"SoilLa", DutchEnglish("Ka", "Ka"), UnitDimensionless, NoText},
    {"SoilLn", DutchEnglish("Ko", "Ko"), UnitDimensionless, NoText},
    {"SoilLp", DutchEnglish("Kp", "Kp"), UnitDimensionless, NoText},
    {"SoilLambdaType", DutchEnglish("Type gronddruk", "Earth pressure type"), NoText, NoText},
    {"SoilShellFactor", DutchEnglish("Schelpfactor", "Shell factor"), UnitDimensionless, NoText},
    {"SoilLam1", DutchEnglish("1", "1"), UnitPercent, NoText},
    {"SoilLam2", DutchEnglish("2", "2"), UnitPercent, NoText},
    {"SoilLam3", DutchEnglish("3", "3"), UnitPercent, NoText},
    {"SoilKb0", DutchEnglish("Boven k0", "Upper k0"), UnitKiloNewtonPerM3, NoText},
    {"SoilKb1", DutchEnglish("Boven k1", "Upper k1"), UnitKiloNewtonPerM3, NoText},
    {"SoilKb2", DutchEnglish("Boven k2", "Upper k2"), UnitKiloNewtonPerM3, NoText},
    {"SoilKb3", DutchEnglish("Boven k3", "Upper k3"), UnitKiloNewtonPerM3, NoText},
    {"SoilKb4", DutchEnglish("Boven k4", "Upper k4"), UnitKiloNewtonPerM3, NoText},
    {"SoilKo0", DutchEnglish("Onder k0", "Lower k0"), UnitKiloNewtonPerM3, NoText},
    {"SoilKo1", DutchEnglish("Onder k1", "Lower k1"), UnitKiloNewtonPerM3, NoText},
    {"SoilKo2", DutchEnglish("Onder k2", "Lower k2"), UnitKiloNewtonPerM3, NoText},
    {"SoilKo3", DutchEnglish("Onder k3", "Lower k3"), UnitKiloNewtonPerM3, NoText},
    {"SoilKo4", DutchEnglish("Onder k4", "Lower k4"), UnitKiloNewtonPerM3, NoText},
    {"SoilCurKb1", DutchEnglish("Boven k1", "Upper k1"), UnitKiloNewtonPerM3, NoText},
    {"SoilCurKb2", DutchEnglish("Boven k2", "Upper k2"), UnitKiloNewtonPerM3, NoText},
    {"SoilCurKb3", DutchEnglish("Boven k3", "Upper k3"), UnitKiloNewtonPerM3, NoText},
    {"SoilCurKo1", DutchEnglish("Onder k1", "Lower k1"), UnitKiloNewtonPerM3, NoText},
    {"SoilCurKo2", DutchEnglish("Onder k2", "Lower k2"), UnitKiloNewtonPerM3, NoText},
    {"SoilCurKo3", DutchEnglish("Onder k3", "Lower k3"), UnitKiloNewtonPerM3, NoText},
    {"SoilElasticity", DutchEnglish("Elasticiteit", "Elasticity"), UnitKiloNewtonPerM2Plain,
     DutchEnglish("Elasticiteit", "Elasticity")},
    {"SoilHorizontalBehaviour", DutchEnglish("Horizontaal gedrag", "Horizontal Behaviour"), UnitDimensionless,
     DutchEnglish("Horizontaal gedrag", "Horizontal Behaviour")},
};

}  // namespace

// Returns a view of the whole table with the length taken from the array, so a new row is included
// without a count to update. The table is static: the span stays valid for the whole program and
// the caller frees nothing. Rows come in the order written and are not sorted by key, so a look-up
// has to compare keys one by one or build its own index. Do not select rows by a "Soil" prefix,
// since keys such as IsPopCalculated, xCoorSoilPc and UnloadingStressRatio lack it. Keep keys
// unique when adding a row.
std::span<const TSoilParameterTexts> SoilParameterTexts() { return ParameterTexts; }

// The constants from here on stand outside the unnamed namespace. A constexpr variable at
// namespace scope still has internal linkage unless an earlier declaration made it extern, so keep
// the header included above: only an extern declaration seen before this point lets code elsewhere
// link to the constant.
constexpr TMultiLanguageText TextSoilTypeGravel = DutchEnglish("Grind", "Gravel");
// A choice text carries no number, so the place of a constant in this run says nothing about the
// code of its soil type. These constants may be reordered without effect, unlike the entries of
// SoilModuleCaptions.
constexpr TMultiLanguageText TextSoilTypeSand = DutchEnglish("Zand", "Sand");
constexpr TMultiLanguageText TextSoilTypeLoam = DutchEnglish("Leem", "Loam");
// Tell the soil types apart by constant or code, not by part of the text: a search for "clay"
// without regard to case also matches "Tertiary clay" and "Clayey sand".
constexpr TMultiLanguageText TextSoilTypeClay = DutchEnglish("Klei", "Clay");
constexpr TMultiLanguageText TextSoilTypePeat = DutchEnglish("Veen", "Peat");
constexpr TMultiLanguageText TextSoilTypeTertiaryClay = DutchEnglish("Tertiaire klei", "Tertiary clay");
// The noun is the main soil: sandy loam is loam with some sand, while the clayey sand of the next
// constant is sand with some clay. Exchanging the two texts would name the wrong main constituent.
constexpr TMultiLanguageText TextSoilTypeSandyLoam = DutchEnglish("Zandige leem", "Sandy loam");
constexpr TMultiLanguageText TextSoilTypeClayeySand = DutchEnglish("Kleiig zand", "Clayey sand");

// The grain types are words and not diameters: no limit between fine and coarse is set here, and
// the SoilGrainType row has no unit.
constexpr TMultiLanguageText TextGrainTypeFine = DutchEnglish("Fijn", "Fine");
constexpr TMultiLanguageText TextGrainTypeCoarse = DutchEnglish("Grof", "Coarse");

// A ratio reads the same in every language, yet it goes through the helper so that all slots are
// filled. One up to two across is an angle of about 26.6 degrees, the arctangent of 0.5. The text
// is a label to choose by, not a number to calculate with.
constexpr TMultiLanguageText TextRestSlope1To2 = DutchEnglish("1:2", "1:2");
// One up to four across is about 14.0 degrees. The larger second number means the gentler slope,
// so sorting by text and sorting by increasing steepness give opposite orders.
constexpr TMultiLanguageText TextRestSlope1To4 = DutchEnglish("1:4", "1:4");

// A visible caption for the state without a strength type. Do not replace it by NoText, which
// would leave the entry blank.
constexpr TMultiLanguageText TextMatStrengthNoType = DutchEnglish("Geen type", "No type");
// Both languages keep the symbols. The comma is part of one single text, so do not join these
// captions into a comma-separated list that has to be split again.
constexpr TMultiLanguageText TextMatStrengthCPhi = DutchEnglish("C, Phi", "C, Phi");
// Equal in both languages to the caption of the SoilStressTableName row, so the text alone does
// not tell this strength choice from that parameter. Identify entries by constant or key.
constexpr TMultiLanguageText TextMatStrengthStressTable = DutchEnglish("Spanningstabel", "Stress table");
constexpr TMultiLanguageText TextMatStrengthPseudoValues = DutchEnglish("Pseudowaarden", "Pseudo values");
constexpr TMultiLanguageText TextMatStrengthMeasuredCu = DutchEnglish("Gemeten Cu", "Measured Cu");
// Ends in the same word as the measured entry above, so a display that shortens the text must keep
// its first word.
constexpr TMultiLanguageText TextMatStrengthCalculatedCu = DutchEnglish("Berekende Cu", "Calculated Cu");

// The Dutch text is the same as in TextMaxConeResistStandard, but the English differs: "Default"
// here and "Standard" there. The two constants therefore cannot be merged, although a Dutch reader
// sees one word for both.
constexpr TMultiLanguageText TextProbInputDefault = DutchEnglish("Standaard", "Default");
constexpr TMultiLanguageText TextProbInputMean = DutchEnglish("Gemiddeld", "Mean");
// In geotechnical practice a design value already includes a partial factor: a characteristic
// cohesion of 10 kN/m² with a factor of 1.25 gives 8. Exchanging this text with the one for mean
// values would mislabel the input without any error showing.
constexpr TMultiLanguageText TextProbInputDesign = DutchEnglish("Ontwerp", "Design");

constexpr TMultiLanguageText TextMaxConeResistStandard = DutchEnglish("Standaard", "Standard");
constexpr TMultiLanguageText TextMaxConeResistManual = DutchEnglish("Handmatig", "Manual");

// A ratio has no unit, unlike the two pressures that follow, so the choice decides how a number is
// read: 1.3 as a ratio, 20 as kN/m². The SoilOCR row adds "(OCR)" to the same words, so an exact
// comparison of this text with that caption fails.
constexpr TMultiLanguageText TextPreconOverconsolidationRatio =
    DutchEnglish("Overconsolidatiegraad", "Overconsolidation ratio");
// Exactly the caption of the SoilPc row in both languages. The co-ordinate rows say
// "preconsolidation stress" in English for this quantity, while their Dutch text keeps
// "grensspanning".
constexpr TMultiLanguageText TextPreconPreconsolidationPressure =
    DutchEnglish("Grensspanning", "Preconsolidation pressure");
// The Dutch slot keeps the English term, so all five slots are equal. This pressure is the
// difference between the preconsolidation pressure and the present effective stress, while the
// overconsolidation ratio is their quotient: 60 and 40 kN/m² give 20 kN/m² and 1.5.
constexpr TMultiLanguageText TextPreconPreOverburdenPressure =
    DutchEnglish("Pre-overburden pressure", "Pre-overburden pressure");

constexpr TMultiLanguageText TextMatTypeImpervious = DutchEnglish("Ondoorlatend", "Impervious");
// The Dutch word is contained in its opposite, "Ondoorlatend". A search for this text without
// regard to case therefore also finds the impervious entry, so compare whole texts.
constexpr TMultiLanguageText TextMatTypePermeable = DutchEnglish("Doorlatend", "Permeable");
constexpr TMultiLanguageText TextMatTypeCreeping = DutchEnglish("Kruipend", "Creeping");

// Spelled alike in Dutch and English, so all five slots are equal. A test for a missing
// translation cannot rely on the slots being different.
constexpr TMultiLanguageText TextPermTypeConstant = DutchEnglish("Constant", "Constant");
constexpr TMultiLanguageText TextPermTypeSeparate = DutchEnglish("Gescheiden", "Separate");
// A bare adjective, like the two texts above: it makes sense only beside a caption that names the
// quantity, so show it together with that caption.
constexpr TMultiLanguageText TextPermTypeCombined = DutchEnglish("Gecombineerd", "Combined");

// Among the longer choice texts: the Dutch one has 33 characters, which take 35 bytes in UTF-8
// because each ë takes two. Leave room for it when a list is laid out by the shorter captions.
constexpr TMultiLanguageText TextStorageVerticalConsolidationCoefficient =
    DutchEnglish("Verticale consolidatiecoëfficiënt", "Vertical consolidation coefficient");
constexpr TMultiLanguageText TextStorageConstantPermeability =
    DutchEnglish("Constante doorlatendheid", "Constant permeability");
// Here the permeability changes as the soil is compressed, in contrast to the constant one above.
// The rows SoilPermeabilityStrainFactor and SoilPermeabilityStrainModulus are the numbers without
// dimension named for this behaviour.
constexpr TMultiLanguageText TextStorageStrainDependentPermeability =
    DutchEnglish("Rekafhankelijke doorlatendheid", "Strain dependent permeability");

// Equal to TextMaxConeResistManual in every slot. A search from text back to choice has to know
// which parameter it is for, or it may end at the wrong one. As they are separate constants,
// either can be reworded alone.
constexpr TMultiLanguageText TextLambdaManual = DutchEnglish("Handmatig", "Manual");
constexpr TMultiLanguageText TextLambdaStraight = DutchEnglish("Recht", "Straight");
// In earth pressure theory straight and curved describe the assumed slip surfaces. With high wall
// friction, straight surfaces overestimate the passive resistance compared with curved ones, so
// exchanging this caption with the one above would mislead about the result.
constexpr TMultiLanguageText TextLambdaCurved = DutchEnglish("Gekromd", "Curved");

// These four have German and French texts of their own; the German "Elastisches " keeps its
// trailing blank.
constexpr TMultiLanguageText TextHorizontalBehaviourSurface{
    {"Oppervlak", "Surface", "Oberfläche", "Surface", "Surface"}};
// The French word sits in slot 3, and the last slot repeats the English by hand, as the helper
// would do. Fill all five slots when adding such a set: slots left out at the end compile without
// complaint and stay empty.
constexpr TMultiLanguageText TextHorizontalBehaviourStiff{{"Stijf", "Stiff", "Steif", "Raide", "Stiff"}};
// With its blank the German text has 12 characters, so it does not compare equal to a trimmed
// "Elastisches", and code that appends a separator of its own shows two blanks.
constexpr TMultiLanguageText TextHorizontalBehaviourElastic{
    {"Elastisch", "Elastic", "Elastisches ", "Élastique", "Elastic"}};
// "Foundation" and "Fondation" differ by one letter and are the proper English and French
// spellings, so do not align them.
constexpr TMultiLanguageText TextHorizontalBehaviourFoundation{
    {"Fundering", "Foundation", "Fundament", "Fondation", "Foundation"}};

// The value list of a distribution parameter gives this caption code 1 and has no code 2. Code
// that walks the list must not assume that the codes run on without a gap.
constexpr TMultiLanguageText TextDistributionNone = DutchEnglish("Geen", "None");
// Code 3 in the value list but 2 in the distribution enumeration, in which defaults are written. A
// default of "2" therefore selects this text, whereas 2 read as a code would match no entry.
constexpr TMultiLanguageText TextDistributionNormal = DutchEnglish("Normaal", "Normal");
// Code 4 in the value list and 3 in the enumeration. The default "3" of AddDistributionParameter
// thus selects this text, although 3 read as a code would mean the normal distribution. A log
// normal quantity is always positive, while a normal one can fall below zero.
constexpr TMultiLanguageText TextDistributionLogNormal = DutchEnglish("Lognormaal", "Log normal");

// The index is the module number: "Module 2" sits at index 2, slope stability at 4 and dike
// analysis at 16, with index 0 for all modules together. Inserting or removing an entry shifts
// every later one, so change a caption in place. The entries have to match SoilModuleCount: more
// than that do not compile, but fewer do and leave the last captions empty. With the 19 entries
// here the last index is 18. The index operator of std::array checks no range, so test a module
// number before using it.
constexpr std::array<TMultiLanguageText, SoilModuleCount> SoilModuleCaptions = {
    DutchEnglish("Alle modules", "All modules"),    DutchEnglish("Geometrie", "Geometry"),
    DutchEnglish("Module 2", "Module 2"),           DutchEnglish("Module 3", "Module 3"),
    DutchEnglish("Stabiliteit", "Slope stability"), DutchEnglish("Module 5", "Module 5"),
    DutchEnglish("Module 6", "Module 6"),           DutchEnglish("Module 7", "Module 7"),
    DutchEnglish("Module 8", "Module 8"),           DutchEnglish("Module 9", "Module 9"),
    DutchEnglish("Module 10", "Module 10"),         DutchEnglish("Module 11", "Module 11"),
    DutchEnglish("Module 12", "Module 12"),         DutchEnglish("Module 13", "Module 13"),
    DutchEnglish("Module 14", "Module 14"),         DutchEnglish("Module 15", "Module 15"),
    DutchEnglish("Dijkanalyse", "Dike analysis"),   DutchEnglish("Module 17", "Module 17"),
    DutchEnglish("Module 18", "Module 18"),
};

}  // namespace vlk
