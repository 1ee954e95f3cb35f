#include "KdZarnSerializeXMLDoc.h"

namespace vlk {

TDZarnCalcSerializeXMLDoc::TDZarnCalcSerializeXMLDoc()
    : FAnalyses(std::make_unique<TDZarnAnalysesSerializeXML>()),
      FContexts(std::make_unique<TDZarnContextsSerializeXML>()),
      FGeometryItems(std::make_unique<TDZarnGeometryItemsSerializeXML>()),
      FMaterials(std::make_unique<TDZarnMaterialsSerializeXML>()),
      FSlopeItems(std::make_unique<TDZarnSlopeItemsSerializeXML>()),
      FFileInfo(std::make_unique<TDZarnFileInfoSerializeXML>())
{
    RootName = ZarnCalcRootName;
    NamespaceURI.clear();
    UseNamespace = false;
}

TDZarnCalcSerializeXMLDoc::~TDZarnCalcSerializeXMLDoc() = default;

void TDZarnCalcSerializeXMLDoc::AddSchemaInstance(TXmlNode root)
{
    root.SetAttribute("Version", Globals().Version);
}

void TDZarnCalcSerializeXMLDoc::SetGlobals(TDZarnGlobals& globals)
{
    FGlobals = &globals;
    FAnalyses->SetObject(&globals.GetAnalyses());
    FContexts->SetObject(&globals.Contexts);
    FGeometryItems->SetObject(globals.GetGeometryItems());
    FMaterials->SetObject(&globals.Materials);
    FSlopeItems->SetObject(&globals.SlopeItems);
    FFileInfo->FileVersion = globals.FileVersion;
    FFileInfo->FileBuildNumber = globals.FileBuildNumber;
}

void TDZarnCalcSerializeXMLDoc::ReadFromString(const std::string& text)
{
    // The model may have changed since SetGlobals; no part may keep an object it has freed.
    SetGlobals(Globals());
    ReadSerializers(Parts(), text);
    GetGlobals();
}

std::string TDZarnCalcSerializeXMLDoc::WriteToString()
{
    SetGlobals(Globals());
    return WriteSerializers(Parts());
}

void TDZarnCalcSerializeXMLDoc::GetGlobals()
{
    TDZarnGlobals& globals = Globals();
    if (std::unique_ptr<TDZarnGeometryItems> created = FGeometryItems->TakeCreatedObject())
        globals.SetGeometryItems(std::move(created));
    globals.FileVersion = FFileInfo->FileVersion;
    globals.FileBuildNumber = FFileInfo->FileBuildNumber;
}

TDZarnGlobals& TDZarnCalcSerializeXMLDoc::Globals() const
{
    if (!FGlobals) throw EDSerializeXMLDocBase("No SLOPE/W model has been given to the document.");
    return *FGlobals;
}

TSerializers TDZarnCalcSerializeXMLDoc::Parts() const
{
    return {FAnalyses.get(),      FContexts.get(),  FFileInfo.get(),
            FGeometryItems.get(), FMaterials.get(), FSlopeItems.get()};
}

}  // namespace vlk
