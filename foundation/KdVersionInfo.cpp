/*
 * Reads version texts from a record held by one process-wide object; Text turns a missing name
 * into the placeholder, so callers get a string rather than an error. InitializeKdVersionInfo must
 * run before VersionInfo is dereferenced, as the holder starts out null.
 */
#include "KdVersionInfo.h"

#include "Application.h"

namespace vlk {

TProcessInstance<TDVersionInfo> VersionInfo;

TDVersionInfo::TDVersionInfo() : FRecord(ModuleVersionRecord()) {}

TDVersionInfo::TDVersionInfo(TVersionRecord Record) : FRecord(std::move(Record)) {}

std::string TDVersionInfo::Text(const char* Name) const
{
    return FRecord.Find(Name).value_or(VersionValueNotAvailable);
}

std::string TDVersionInfo::GetFileVersion() const { return Text("FileVersion"); }

std::string TDVersionInfo::GetProductName() const { return Text("ProductName"); }

std::string TDVersionInfo::GetMajorVersion() const
{
    const std::string version = GetFileVersion();
    const std::size_t dot = version.find('.');
    // "5.3.1" gives "5"; the placeholder has no "." and so gives an empty text.
    return dot == std::string::npos ? std::string() : version.substr(0, dot);
}

void TDVersionInfo::SetApplicationTitle() const
{
    const std::string name = GetProductName();
    if (!name.empty()) vlk::SetApplicationTitle(name);
}

void InitializeKdVersionInfo()
{
    VersionInfo.Create();
    VersionInfo->SetApplicationTitle();
}

void FinalizeKdVersionInfo() { VersionInfo.Free(); }

}  // namespace vlk
