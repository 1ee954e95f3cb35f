/*
 * Holds six rule sets, filling sets 0 to 3 from a constant table of points and from the soil names
 * that a NEN 6740 table object supplies, and set 4 from the registry; set 5 gets no rules here.
 * The public constructors first delegate to the empty one, because building and loading
 * dereference the list objects it creates. The table object lives just long enough for its names
 * to be copied. Preferences come last, and their registry errors turn into defaults, while an
 * error from the table leaves the constructor and makes the start-up function install an empty
 * instance.
 */
#include "KdCPTClassification.h"

#include "FileSystem.h"
#include "KdNEN6740Table1.h"
#include "KdRegistry.h"
#include "Registry.h"
#include "RunTime.h"

#include <utility>

namespace vlk {

TProcessInstance<TDCPTClassification> CPTClassification;

namespace {

struct TRulePoint {
    double Friction;
    double CPT;
};

// One built-in rule: the set it belongs to, the row of the table's name list that gives its
// soil name, and its two or three points.
struct TBuiltInRule {
    // Index into FRuleSets.
    int Set;
    // Zero-based index into CombinationNames. The highest value used is 17, so the list must hold
    // at least 18 names; BuildRuleSets reads it with at(), which throws on a shorter list.
    int NameIndex;
    // How many entries of Points are real. In a two-point rule the third entry is
    // zero-initialised, and this count keeps it from being copied as a point (0, 0).
    int PointCount;
    TRulePoint Points[3];
};

// In set order 2, 3, 1, 0, as they are built; within a set in rule order.
constexpr TBuiltInRule BuiltInRules[] = {
    {2, 2, 2, {{0, 0.5}, {10, 5000}}},
    {2, 8, 2, {{0, 0.01}, {10, 100}}},
    {2, 13, 2, {{0, 0.00002}, {10, 0.2}}},

    {3, 15, 2, {{0, 4}, {10, 4.001}}},
    {3, 16, 2, {{0, 1}, {10, 1.001}}},
    {3, 17, 2, {{0, 0.1}, {10, 0.101}}},

    {1, 2, 3, {{0, 2.908}, {1.2, 7.7}, {2.3, 27.51}}},
    {1, 3, 3, {{0.2, 1.099}, {1.65, 2.908}, {3, 13.01}}},
    {1, 4, 3, {{0.5, 0.2648}, {2.45, 1.099}, {3.95, 6.629}}},
    {1, 7, 3, {{1.6, 0.1567}, {3.45, 0.5599}, {5.05, 4.229}}},
    {1, 9, 3, {{4.1, 0.047}, {5.95, 0.168}, {7.55, 1.27}}},
    {1, 12, 3, {{7, 0.01567}, {9, 0.05599}, {10, 0.2181}}},

    {0, 0, 2, {{0, 24.92}, {10, 249200}}},
    {0, 1, 2, {{0, 13.11}, {10, 131100}}},
    {0, 2, 2, {{0, 8.594}, {10, 85940}}},
    {0, 3, 2, {{0, 4.606}, {10, 46060}}},
    {0, 4, 2, {{0, 2.498}, {10, 24980}}},
    {0, 5, 2, {{0, 1.124}, {10, 11240}}},
    {0, 6, 2, {{0, 0.5165}, {10, 5165}}},
    {0, 7, 2, {{0, 0.2921}, {10, 2921}}},
    {0, 8, 2, {{0, 0.1391}, {10, 1391}}},
    {0, 9, 2, {{0, 0.06761}, {10, 676.1}}},
    {0, 10, 2, {{0, 0.0201}, {10, 201}}},
    {0, 11, 2, {{0, 0.003959}, {10, 39.59}}},
    {0, 12, 2, {{0, 0.00005799}, {10, 0.5799}}},
    {0, 13, 2, {{0, 0.000008}, {10, 0.08}}},
};

// A value of the preferences key; none when the key or the value is missing.
class TPreferences {
public:
    explicit TPreferences(TRegistryStore& Store) : FRegistry(Store)
    {
        // The result is kept instead of raised, so a key that cannot be opened this way makes both
        // read methods answer the caller's default.
        FOpened = FRegistry.OpenKeyReadOnly(std::string("\\") + CPTPreferencesKey);
    }
    double ReadFloat(const char* Name, double Default) const
    {
        return FOpened ? FRegistry.ReadFloatDef(Name, Default) : Default;
    }
    std::int32_t ReadInteger(const char* Name, std::int32_t Default) const
    {
        return FOpened ? FRegistry.ReadIntegerDef(Name, Default) : Default;
    }

private:
    TDRegistry FRegistry;
    bool FOpened = false;
};

}  // namespace

TDCPTClassification::TDCPTClassification(TEmpty)
    : DepthRange(0.1),
      Method(0),
      DefaultMethod(0),
      TableLoaded(false),
      IsBelgian(false),
      StressDependentModel(false)
{
    // Every constructor passes through here, so no slot is null and the other methods dereference
    // the sets without a check.
    for (auto& set : FRuleSets) set = std::make_unique<TDCPTSoilTypeList>();
}

std::unique_ptr<TDCPTClassification> TDCPTClassification::CreateEmpty()
{
    return std::unique_ptr<TDCPTClassification>(new TDCPTClassification(TEmpty{}));
}

TDCPTClassification::TDCPTClassification()
    : TDCPTClassification(ProcessRegistryStore(), ProcessDataFileFolders())
{}

TDCPTClassification::TDCPTClassification(TRegistryStore& Store, const TDataFileFolders& Folders)
    : TDCPTClassification(TEmpty{})
{
    // Without a common-files folder there is no place to look in: an empty folder would
    // name a file at the root of the file system.
    const std::string commonFiles = WithTrailingSeparator(Folders.CommonFiles);
    // Set before the table is read, so that the expected path remains known when the table reports
    // that it was not loaded; a loaded table replaces it with the name it really used.
    if (!commonFiles.empty()) TableFileName = commonFiles + NEN6740Table1FileName;

    DepthRange = 0.1;
    // The preferences object is constructed inside the try, so an error while opening the key
    // falls back to 0.1 just as an error while reading the value does.
    try {
        DepthRange = TPreferences(Store).ReadFloat("Depth Range", 0.1);
    } catch (const ERegistryException&) {
        DepthRange = 0.1;
    }

    std::unique_ptr<TDNEN6740Table1> table;
    const std::string belgian =
        commonFiles.empty() ? std::string() : commonFiles + BelgianNEN6740Table1FileName;
    if (!belgian.empty() && FileExists(belgian)) {
        table = std::make_unique<TDNEN6740Table1>(belgian, true, Folders);
        IsBelgian = true;
    } else {
        table = std::make_unique<TDNEN6740Table1>(std::string(), false, Folders);
    }
    TableLoaded = table->Loaded;
    if (TableLoaded) TableFileName = table->FileName;
    BuildRuleSets(table->CombinationNames);
    // The rules hold their own string copies of the soil names, so nothing refers to the table any
    // more.
    table.reset();

    ReadPreferences(Store);
}

// Appends one rule per table row and expects empty sets; a second call would add the rules again
// with continued numbers. The first row, for example, becomes "Rule 1" of set 2 with soil name
// CombinationNames[2] and the points (0, 0.5) and (10, 5000).
void TDCPTClassification::BuildRuleSets(const std::vector<std::string>& CombinationNames)
{
    for (const TBuiltInRule& rule : BuiltInRules) {
        TDCPTSoilTypeList& set = *FRuleSets[static_cast<std::size_t>(rule.Set)];
        // Index -1 takes AddNew's append branch, which returns a rule and not null, so the result
        // can be dereferenced at once.
        TDCPTSoilType& added = *set.AddNew(-1);
        // The rule is already in the set when it is named, so Count includes it and numbering
        // starts at 1.
        added.SetName("Rule " + IntToStr(set.Count()));
        added.SoilName = CombinationNames.at(static_cast<std::size_t>(rule.NameIndex));
        added.PointsCount = rule.PointCount;
        for (int i = 0; i < rule.PointCount; ++i) {
            // Points are numbered from 1 in SetPointValue but from 0 in the table row.
            added.SetPointValue(TDCPTSoilType::FrictionPoints, i + 1, rule.Points[i].Friction);
            added.SetPointValue(TDCPTSoilType::CPTPoints, i + 1, rule.Points[i].CPT);
        }
    }
}

// Three separate try blocks, so that a registry error in one preference does not stop the reading
// of the next.
void TDCPTClassification::ReadPreferences(TRegistryStore& Store)
{
    // Set 4 is assumed until its load fails. A missing "SoilTypeCount" is no failure: the set is
    // then empty and Method stays 4.
    Method = RegistryMethod;
    try {
        TRegistry registry(Store);
        FRuleSets[RegistryMethod]->LoadFromRegistry(registry);
    } catch (const ERegistryException&) {
        // A failed load leaves the rules read before the error; they are dropped so that no
        // partial set remains.
        FRuleSets[RegistryMethod]->DeleteAllItems();
        Method = 0;
    }

    try {
        DefaultMethod = static_cast<std::uint8_t>(TPreferences(Store).ReadInteger("Default Method", 0));
    } catch (const ERegistryException&) {
        // Uses the outcome of the block above, 4 or 0, so Method has to be settled first. A value
        // that is merely missing gives 0 instead.
        DefaultMethod = Method;
    }

    try {
        // Exactly 1 switches the model on; a missing value or another number such as 2 switches it
        // off.
        StressDependentModel = TPreferences(Store).ReadInteger("Stress dependent model", 0) == 1;
    } catch (const ERegistryException&) {
        // The switch keeps its default.
    }
}

TDCPTSoilTypeList& TDCPTClassification::RuleSet(int Index)
{
    // Checked on the signed value, because a negative index would become a huge one in the cast to
    // size_t.
    if (Index < 0 || Index >= RuleSetCount)
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return *FRuleSets[static_cast<std::size_t>(Index)];
}

const TDCPTSoilTypeList& TDCPTClassification::RuleSet(int Index) const
{
    // Shares the range check with the other overload, which changes nothing in the object, so
    // casting const away has no effect on it.
    return const_cast<TDCPTClassification*>(this)->RuleSet(Index);
}

void InitializeKdCPTClassification()
{
    try {
        CPTClassification.Create();
    } catch (...) {
        // Whatever the error was, code that uses the instance still finds six empty sets instead
        // of no object.
        CPTClassification.Reset(TDCPTClassification::CreateEmpty());
        throw;
    }
}

void FinalizeKdCPTClassification() { CPTClassification.Free(); }

}  // namespace vlk
