#pragma once
// The SLOPE/W project file: root "GSIData" with its Version, then the analyses, contexts, file
// information, geometry, materials and slope items of one TDZarnGlobals.

#include "KdSerializeXMLDocBase.h"
#include "KdZarnAnalysesSerializeXML.h"
#include "KdZarnContextsSerializeXML.h"
#include "KdZarnFileInfoSerializeXML.h"
#include "KdZarnGeometryItemSerializeXML.h"
#include "KdZarnGlobals.h"
#include "KdZarnMaterialsSerializeXML.h"
#include "KdZarnSlopeItemsSerializeXML.h"

#include <memory>
#include <string>

namespace vlk {

inline constexpr const char* ZarnCalcRootName = "GSIData";

class TDZarnCalcSerializeXMLDoc : public TDSerializeXMLDocBase {
public:
    TDZarnCalcSerializeXMLDoc();
    ~TDZarnCalcSerializeXMLDoc() override;

    // The root carries the model's Version instead of the schema-instance namespace.
    void AddSchemaInstance(TXmlNode Root) override;

    // The model to write or to read into; not owned. Its analyses are asked for through
    // GetAnalyses, which tells each whether there are piezometric lines. Must come before
    // WriteToString and ReadFromString, which otherwise raise EDSerializeXMLDocBase; both
    // hand the parts the model's objects afresh.
    void SetGlobals(TDZarnGlobals& Globals);
    // Reads the parts present in the text into the model, then GetGlobals.
    void ReadFromString(const std::string& Text) override;
    // The whole file text. An empty required text raises EDSerializerXMLBase.
    std::string WriteToString() override;
    // Puts what the parts read into the model: the geometry items that reading made and the
    // file version and build number.
    void GetGlobals();

private:
    TDZarnGlobals& Globals() const;
    TSerializers Parts() const;

    TDZarnGlobals* FGlobals = nullptr;
    std::unique_ptr<TDZarnAnalysesSerializeXML> FAnalyses;
    std::unique_ptr<TDZarnContextsSerializeXML> FContexts;
    std::unique_ptr<TDZarnGeometryItemsSerializeXML> FGeometryItems;
    std::unique_ptr<TDZarnMaterialsSerializeXML> FMaterials;
    std::unique_ptr<TDZarnSlopeItemsSerializeXML> FSlopeItems;
    std::unique_ptr<TDZarnFileInfoSerializeXML> FFileInfo;
};

}  // namespace vlk
