/*
 * Keeps registry-like keys with typed values in memory, one hive for each root, and backs two of
 * the hives with text files. The constructor parses those files; each change copies the hive's
 * keys, edits the copy and hands it to Commit, which writes the file before the copy replaces the
 * old keys. Look-ups clean and lower-case the path to find the key, then compare value names
 * without regard to case. What Escape and ValueText write, Unescape and ParseValue read back, so
 * both sides must change together.
 */
#include "RegistryStore.h"

#include "FileSystem.h"
#include "WholeFile.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_map>

namespace vlk {

namespace {

// Folders and files made here are open to their owner alone.
constexpr unsigned FolderMode = 0700;
constexpr unsigned FileMode = 0600;

std::string Lower(std::string_view S)
{
    std::string result(S);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return result;
}

// Comparing the sizes first spares the two copies that Lower makes.
bool Same(std::string_view A, std::string_view B) { return A.size() == B.size() && Lower(A) == Lower(B); }

// --- The file's escapes -----------------------------------------------------------------

constexpr char HexDigits[] = "0123456789ABCDEF";

// The byte must be unsigned: as a negative char, each byte of a UTF-8 letter would count as a
// control character. '%' is always escaped, or Unescape could take a plain "%41" in a value for an
// escape.
bool NeedsEscape(unsigned char C, std::string_view Special)
{
    return C < 0x20 || C == 0x7F || C == '%' || Special.find(static_cast<char>(C)) != std::string_view::npos;
}

// Special names the characters that would end the text too early where it is to stand. GuardEnds
// also protects a first character that the reader would take for a section, a comment or the
// unnamed value: "@" becomes "%40" and " a" becomes "%20a".
std::string Escape(std::string_view S, std::string_view Special, bool GuardEnds)
{
    std::string out;
    for (std::size_t i = 0; i < S.size(); ++i) {
        const auto c = static_cast<unsigned char>(S[i]);
        // Blanks at the ends would be lost to the trimming of a hand-edited file.
        const bool end = GuardEnds && (i == 0 || i + 1 == S.size()) && (c == ' ' || c == '\t');
        if (NeedsEscape(c, Special) || end ||
            (GuardEnds && i == 0 && (c == '[' || c == ';' || c == '#' || c == '@'))) {
            out += '%';
            out += HexDigits[c >> 4];
            out += HexDigits[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexValue(char C)
{
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    return -1;
}

std::string Unescape(std::string_view S)
{
    std::string out;
    for (std::size_t i = 0; i < S.size(); ++i) {
        // Decodes "%41" as 4 * 16 + 1 = 65, the letter "A". A '%' without two hex digits after it
        // stays as it is, so a hand-written "50%" survives.
        if (S[i] == '%' && i + 2 < S.size() && HexValue(S[i + 1]) >= 0 && HexValue(S[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(S[i + 1]) * 16 + HexValue(S[i + 2]));
            i += 2;
        } else {
            out += S[i];
        }
    }
    return out;
}

// Dropping a CR at the end lets files with CR LF line ends read like those with LF.
std::string_view TrimBlanks(std::string_view S)
{
    while (!S.empty() && (S.front() == ' ' || S.front() == '\t')) S.remove_prefix(1);
    while (!S.empty() && (S.back() == ' ' || S.back() == '\t' || S.back() == '\r')) S.remove_suffix(1);
    return S;
}

// from_chars takes a '-' but no '+', hence the step that removes it. The whole text must be used
// up and fit the type: "12x" fails, and so does "3000000000" for a 32-bit integer. Value may have
// changed even when the answer is false.
template <class T>
bool ParseNumber(std::string_view Text, T& Value)
{
    Text = TrimBlanks(Text);
    if (!Text.empty() && Text.front() == '+') Text.remove_prefix(1);
    if (Text.empty()) return false;
    const auto result = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return result.ec == std::errc() && result.ptr == Text.data() + Text.size();
}

std::string IntegerText(std::int32_t Value)
{
    // The longest text, "-2147483648", takes 11 characters.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
    return std::string(buffer, result.ptr);
}

std::string FloatText(double Value)
{
    char buffer[64];
    // Without a format or precision, to_chars gives the shortest text that reads back as the same
    // double, whatever the locale.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
    return std::string(buffer, result.ptr);
}

// --- Values as text ---------------------------------------------------------------------

std::string ValueText(const TRegistryValue& Value)
{
    switch (Value.Type) {
        case TRegistryDataType::String:
            return "string:" + Escape(Value.Text, "", true);
        case TRegistryDataType::Integer:
            return "integer:" + IntegerText(Value.Integer);
        case TRegistryDataType::Boolean:
            return "boolean:" + IntegerText(Value.Integer);
        case TRegistryDataType::Float:
            return "float:" + FloatText(Value.Float);
        case TRegistryDataType::Unknown:
            // Text of an unknown kind goes out as it came in, so saving keeps entries that
            // ParseValue could not read.
            return Value.Text;
    }
    return Value.Text;
}

TRegistryValue ParseValue(std::string_view Text)
{
    TRegistryValue value;
    // Only the first colon divides: "string:a:b" holds "a:b".
    const std::size_t colon = Text.find(':');
    const std::string type =
        colon == std::string_view::npos ? std::string() : Lower(TrimBlanks(Text.substr(0, colon)));
    const std::string_view body =
        colon == std::string_view::npos ? std::string_view() : Text.substr(colon + 1);
    if (type == "string") {
        value.Type = TRegistryDataType::String;
        // The body is not trimmed here, so a blank straight after the colon belongs to the string.
        value.Text = Unescape(body);
        return value;
    }
    if ((type == "integer" || type == "boolean") && ParseNumber(body, value.Integer)) {
        value.Type = type == "integer" ? TRegistryDataType::Integer : TRegistryDataType::Boolean;
        return value;
    }
    // from_chars also accepts "inf" and "nan"; the finite test turns them away, and they are kept
    // as unknown text.
    if (type == "float" && ParseNumber(body, value.Float) && std::isfinite(value.Float)) {
        value.Type = TRegistryDataType::Float;
        return value;
    }
    value.Type = TRegistryDataType::Unknown;
    // The whole text is kept, type word included: "integer:12x" stays "integer:12x" for ValueText
    // to write again.
    value.Text = std::string(Text);
    return value;
}

// Normalised path: no "\" at either end, no empty parts.
std::string CleanPath(std::string_view Path)
{
    // Joins the parts that are not empty with single separators: "\Software\\A\" becomes
    // "Software\A". A path of separators alone becomes empty, which stands for the root.
    std::string out;
    std::size_t i = 0;
    while (i < Path.size()) {
        const std::size_t next = Path.find('\\', i);
        const std::string_view part =
            Path.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i);
        if (!part.empty()) {
            if (!out.empty()) out += '\\';
            out += part;
        }
        if (next == std::string_view::npos) break;
        i = next + 1;
    }
    return out;
}

void PutValue(std::vector<std::pair<std::string, TRegistryValue>>& Values, std::string_view Name,
              const TRegistryValue& Value)
{
    for (auto& [existing, stored] : Values)
        if (Same(existing, Name)) {
            // The stored name keeps its first spelling and its place; only the value changes.
            stored = Value;
            return;
        }
    Values.emplace_back(std::string(Name), Value);
}

}  // namespace

TRegistryValue TRegistryValue::OfString(std::string Value)
{
    TRegistryValue v;
    v.Type = TRegistryDataType::String;
    v.Text = std::move(Value);
    return v;
}

TRegistryValue TRegistryValue::OfInteger(std::int32_t Value)
{
    TRegistryValue v;
    v.Type = TRegistryDataType::Integer;
    v.Integer = Value;
    return v;
}

TRegistryValue TRegistryValue::OfFloat(double Value)
{
    TRegistryValue v;
    v.Type = TRegistryDataType::Float;
    v.Float = Value;
    return v;
}

TRegistryValue TRegistryValue::OfBoolean(bool Value)
{
    TRegistryValue v;
    v.Type = TRegistryDataType::Boolean;
    // Booleans share the Integer field with whole numbers, and ValueText writes them from there as
    // 0 or 1.
    v.Integer = Value ? 1 : 0;
    return v;
}

// --- Loading and saving -----------------------------------------------------------------

TRegistryStore::TRegistryStore()
{
    // These flags make CreateKey, SetValue and DeleteValue refuse changes under the two roots. The
    // other constructor runs this one first, so they also hold for hives read from files.
    FClassesRoot.ReadOnly = true;
    FLocalMachine.ReadOnly = true;
}

TRegistryStore::TRegistryStore(std::string CurrentUserFile, std::string LocalMachineFile) : TRegistryStore()
{
    FCurrentUser.FileName = std::move(CurrentUserFile);
    FLocalMachine.FileName = std::move(LocalMachineFile);
    for (THive* hive : {&FCurrentUser, &FLocalMachine}) {
        // A missing file is no error: the hive starts empty.
        if (hive->FileName.empty() || !FileExists(hive->FileName)) continue;
        std::string reason;
        std::string text;
        if (!ReadWholeFile(hive->FileName, MaximumFileSize, text, reason)) {
            // Saving over a file that could not be read would lose what it holds.
            hive->ReadOnly = true;
            continue;
        }
        // Where each value of a key stands, by its name in lower case: a file of many values
        // would otherwise take a pass over the key's values for each line.
        std::unordered_map<const TKey*, std::unordered_map<std::string, std::size_t>> positions;
        // The position map must be keyed by the address of a key that stays put while further keys
        // are added to the hive.
        std::string section;
        bool inSection = false;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string_view line = TrimBlanks(std::string_view(text).substr(start, end - start));
            // At the end of the text this steps one past its size, which ends the loop.
            start = end + 1;
            if (line.empty() || line.front() == ';' || line.front() == '#') continue;
            if (line.front() == '[') {
                if (line.back() != ']') {
                    // A header without its closing bracket closes the current section; otherwise
                    // the values below it would land in the key before.
                    inSection = false;
                    continue;
                }
                section = CleanPath(Unescape(line.substr(1, line.size() - 2)));
                // Sections whose paths differ only in case share one key, which keeps the first
                // spelling.
                TKey& key = hive->Keys[Lower(section)];
                if (key.Path.empty()) key.Path = section;
                inSection = true;
                continue;
            }
            const std::size_t equals = line.find('=');
            if (!inSection || equals == std::string_view::npos) continue;
            const std::string_view rawName = TrimBlanks(line.substr(0, equals));
            // The raw name is compared before unescaping, so a value really named "@", written as
            // "%40", is not taken for the unnamed one.
            const std::string name = rawName == "@" ? std::string() : Unescape(rawName);
            TKey& key = hive->Keys[Lower(section)];
            // try_emplace records the next free position for a new name, or finds the earlier one.
            // For the names a, b, A the third line finds position 0 and replaces the value of a,
            // so the last line counts.
            const auto [at, added] = positions[&key].try_emplace(Lower(name), key.Values.size());
            const TRegistryValue value = ParseValue(TrimBlanks(line.substr(equals + 1)));
            if (added)
                key.Values.emplace_back(name, value);
            else
                key.Values[at->second].second = value;
        }
    }
}

std::unique_ptr<TRegistryStore> TRegistryStore::InFolder(const std::string& Folder)
{
    // An empty folder gets no slash, which leaves the file names relative to the current folder
    // instead of the root.
    const std::string base = Folder.empty() || Folder.back() == '/' ? Folder : Folder + '/';
    return std::make_unique<TRegistryStore>(base + "current-user.ini", base + "local-machine.ini");
}

std::unique_ptr<TRegistryStore> TRegistryStore::FromEnvironment()
{
    // This variable goes before every other choice, on Windows too; when set but empty, it counts
    // as unset.
    const std::optional<std::string> folder = EnvironmentVariable("VANDREL_REGISTRY_DIR");
    if (folder && !folder->empty()) return InFolder(*folder);
#if defined(_WIN32)
    return SystemRegistryStore();
#endif
    std::string config = EnvironmentVariable("XDG_CONFIG_HOME").value_or(std::string());
    if (config.empty()) {
        const std::string home = EnvironmentVariable("HOME").value_or(std::string());
        if (!home.empty()) config = home + "/.config";
    }
    // With neither XDG_CONFIG_HOME nor HOME the file name stays empty, and Commit then keeps the
    // current user's changes in memory only.
    std::string user = config.empty() ? std::string() : config + "/vandrel/registry.ini";
    return std::make_unique<TRegistryStore>(std::move(user), "/etc/vandrel/registry.ini");
}

TRegistryStore::THive& TRegistryStore::Hive(TRegistryRoot Root)
{
    switch (Root) {
        case TRegistryRoot::ClassesRoot:
            return FClassesRoot;
        case TRegistryRoot::CurrentUser:
            return FCurrentUser;
        case TRegistryRoot::LocalMachine:
            return FLocalMachine;
    }
    // A value outside the enumeration ends at the hive that refuses changes.
    return FClassesRoot;
}

const TRegistryStore::THive& TRegistryStore::Hive(TRegistryRoot Root) const
{
    // Reuses the switch above; the result is const again for the caller.
    return const_cast<TRegistryStore*>(this)->Hive(Root);
}

bool TRegistryStore::IsReadOnly(TRegistryRoot Root) const { return Hive(Root).ReadOnly; }

const std::string& TRegistryStore::FileName(TRegistryRoot Root) const { return Hive(Root).FileName; }

// Takes the complete new set of keys. Any failure returns before the hive is touched, so memory
// never holds a change that its file lacks.
bool TRegistryStore::Commit(THive& Hive, TKeys Keys, std::string& Reason)
{
    if (!Hive.FileName.empty()) {
        std::string text = "; Settings of the Vandrel programs, in the layout of their registry keys.\n";
        for (const auto& [lower, key] : Keys) {
            // Nothing is trimmed inside the brackets, so the path's ends need no guard and only
            // "]" is special.
            text += "\n[" + Escape(key.Path, "]", false) + "]\n";
            for (const auto& [name, value] : key.Values)
                text += (name.empty() ? std::string("@") : Escape(name, "=", true)) + "=" + ValueText(value) +
                        "\n";
        }
        // Makes the parent folder when it is missing. A name without a slash, or directly under
        // "/", has none to make.
        const std::size_t slash = Hive.FileName.find_last_of('/');
        if (slash != std::string::npos && slash > 0 &&
            !ForceDirectories(Hive.FileName.substr(0, slash), FolderMode, Reason))
            return false;
        if (!ReplaceFile(Hive.FileName, text, FileMode, Reason)) return false;
    }
    Hive.Keys = std::move(Keys);
    return true;
}

// --- Keys and values --------------------------------------------------------------------

bool TRegistryStore::KeyExists(TRegistryRoot Root, std::string_view Path) const
{
    const std::string path = Lower(CleanPath(Path));
    // The root itself always exists, even in an empty hive.
    if (path.empty()) return true;
    const TKeys& keys = Hive(Root).Keys;
    if (keys.count(path)) return true;
    // Keys below it sort together right after path + "\".
    const std::string below = path + '\\';
    // A key exists through its subkeys too: with only "a\b" stored, the search for "a\" lands on
    // "a\b", so "a" exists, while "ab" alone would not count.
    const auto it = keys.lower_bound(below);
    return it != keys.end() && it->first.compare(0, below.size(), below) == 0;
}

bool TRegistryStore::CreateKey(TRegistryRoot Root, std::string_view Path, std::string& Reason)
{
    // An existing key is a success even in a read-only hive, and a parent known only through its
    // subkeys gets no entry of its own.
    if (KeyExists(Root, Path)) return true;
    THive& hive = Hive(Root);
    // This refusal leaves Reason as it was.
    if (hive.ReadOnly) return false;
    const std::string path = CleanPath(Path);
    TKeys keys = hive.Keys;
    keys[Lower(path)].Path = path;
    return Commit(hive, std::move(keys), Reason);
}

std::optional<TRegistryValue> TRegistryStore::GetValue(TRegistryRoot Root, std::string_view Path,
                                                       std::string_view Name) const
{
    const TKeys& keys = Hive(Root).Keys;
    // Needs an entry of its own: a parent that exists only through its subkeys has no values to
    // give.
    const auto it = keys.find(Lower(CleanPath(Path)));
    if (it == keys.end()) return std::nullopt;
    for (const auto& [name, value] : it->second.Values)
        if (Same(name, Name)) return value;
    return std::nullopt;
}

bool TRegistryStore::SetValue(TRegistryRoot Root, std::string_view Path, std::string_view Name,
                              const TRegistryValue& Value, std::string& Reason)
{
    THive& hive = Hive(Root);
    if (hive.ReadOnly) return false;
    const std::string path = CleanPath(Path);
    TKeys keys = hive.Keys;
    // Creates the key when it is missing; its parents need no entries, since KeyExists derives
    // them. An empty path addresses the root's own values, saved under "[]".
    TKey& key = keys[Lower(path)];
    if (key.Path.empty()) key.Path = path;
    PutValue(key.Values, Name, Value);
    return Commit(hive, std::move(keys), Reason);
}

bool TRegistryStore::DeleteValue(TRegistryRoot Root, std::string_view Path, std::string_view Name,
                                 std::string& Reason)
{
    THive& hive = Hive(Root);
    if (hive.ReadOnly) return false;
    TKeys keys = hive.Keys;
    const auto it = keys.find(Lower(CleanPath(Path)));
    if (it == keys.end()) return false;
    auto& values = it->second.Values;
    for (auto v = values.begin(); v != values.end(); ++v)
        if (Same(v->first, Name)) {
            // The erase makes v invalid, so the loop must be left at once. A key that loses its
            // last value stays, and is saved as a bare section.
            values.erase(v);
            return Commit(hive, std::move(keys), Reason);
        }
    // False also means that there was nothing to delete, with Reason left as it was.
    return false;
}

// Names come in stored order, the unnamed value as an empty text; an unknown key gives an empty
// list.
std::vector<std::string> TRegistryStore::ValueNames(TRegistryRoot Root, std::string_view Path) const
{
    std::vector<std::string> names;
    const TKeys& keys = Hive(Root).Keys;
    const auto it = keys.find(Lower(CleanPath(Path)));
    if (it != keys.end())
        for (const auto& value : it->second.Values) names.push_back(value.first);
    return names;
}

}  // namespace vlk
