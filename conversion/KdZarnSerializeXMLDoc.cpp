/*
 * Joins the project model to its XML document. SetGlobals must come first, as it points the part
 * serializers at the model's lists and copies the file version and build number into FFileInfo.
 * Reading and writing both repeat that step before they run the parts, and reading then carries
 * back what the parts hold themselves. The document does not own the model, which must outlive its
 * use here.
 */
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

void TDZarnCalcSerializeXMLDoc::AddSchemaInstance(TXmlNode Root)
{
    // The root element carries the model's Version, which is separate from the FileVersion in
    // FFileInfo.
    Root.SetAttribute("Version", Globals().Version);
}

void TDZarnCalcSerializeXMLDoc::SetGlobals(TDZarnGlobals& Globals)
{
    FGlobals = &Globals;
    // GetAnalyses, unlike the bare field, also updates the piezometric-line flags, so they are
    // current when written.
    FAnalyses->SetObject(&Globals.GetAnalyses());
    FContexts->SetObject(&Globals.Contexts);
    // This is null for a model without geometry; reading then makes the items itself.
    FGeometryItems->SetObject(Globals.GetGeometryItems());
    FMaterials->SetObject(&Globals.Materials);
    FSlopeItems->SetObject(&Globals.SlopeItems);
    FFileInfo->FileVersion = Globals.FileVersion;
    FFileInfo->FileBuildNumber = Globals.FileBuildNumber;
}

void TDZarnCalcSerializeXMLDoc::ReadFromString(const std::string& Text)
{
    // The model may have changed since SetGlobals; no part may keep an object it has freed.
    SetGlobals(Globals());
    ReadSerializers(Parts(), Text);
    // Not reached when reading throws, so the model then keeps its old file version, build number
    // and geometry pointer, though its lists may already have changed.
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
    // Only geometry made during the read is moved over; items the model already had were filled in
    // place.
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
    // The pointers are borrowed from the members, and FFileInfo comes third here although it is
    // built last.
    return {FAnalyses.get(),      FContexts.get(),  FFileInfo.get(),
            FGeometryItems.get(), FMaterials.get(), FSlopeItems.get()};
}

}  // namespace vlk
