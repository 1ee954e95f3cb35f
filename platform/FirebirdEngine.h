#pragma once
// The InterBase kind of database on the embedded Firebird 3 engine. The client library is
// loaded when first asked for, so a machine without it still runs everything else. Only the
// engine inside this process is used: a name of the form host:path is refused at once, so no
// database name ever reaches the network. Text is UTF-8 both ways.

#include "DatabaseEngine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

// Where the client library is found: "libfbclient.so.2" unless set.
std::string FirebirdClientLibrary();
void SetFirebirdClientLibrary(const std::string& Name);
// The folder of the engine's lock files. When set, it is created when missing and handed to
// the engine; empty leaves the engine's own choice ($FIREBIRD_LOCK, else its default folder,
// which belongs to the first user who made it). Takes effect when the client library loads.
std::string FirebirdLockFolder();
void SetFirebirdLockFolder(const std::string& Folder);

// The loaded client library; it stays loaded for the life of the process.
class TFirebirdClient;

// The client library named by FirebirdClientLibrary, loaded once; none, with the reason, when
// it cannot be loaded or lacks a function.
std::shared_ptr<TFirebirdClient> LoadFirebirdClient(std::string& Reason);
// The same for the library and lock folder given, as the settings were when they were taken.
std::shared_ptr<TFirebirdClient> LoadFirebirdClient(const std::string& Library, const std::string& LockFolder,
                                                    std::string& Reason);

// Creates an empty database file (page size 4096, dialect 3, default character set UTF8)
// owned by UserName ("SYSDBA" when empty). Fails when the file exists.
bool CreateFirebirdDatabase(TFirebirdClient& Client, const std::string& FileName, const std::string& UserName,
                            std::string& Reason);

std::unique_ptr<TDatabaseEngine> MakeFirebirdEngine(std::shared_ptr<TFirebirdClient> Client);

// The engine takes only positional parameters: every :Name outside literals, quoted names and
// comments becomes "?", and Names receives the names in order (a name used twice appears
// twice). Statements that define the database's structure (CREATE, ALTER, DROP, ...) and
// EXECUTE BLOCK keep their text and take no parameters, since ":" there names variables.
std::string TranslateNamedParameters(std::string_view Sql, std::vector<std::string>& Names);

}  // namespace vlk
