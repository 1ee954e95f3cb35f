#pragma once
// Preferences of a drawing area: grid, selection accuracy, the world limits of the view and a
// row of switches. They are kept in the current user's registry below
// "Software\Vandrel\<program>\Preferences[\<subkey>]", or in a section of a name=value file.
// Reads change only what they find: a missing key or value keeps the current value.

#include <optional>
#include <string>

namespace vlk {

class TMemIniFile;
class TRegistryStore;

// "Software\Vandrel\" + ProgramName + "\Preferences", then "\" + SubKey unless it is empty.
std::string PreferencesKeyOf(const std::string& ProgramName, const std::string& SubKey);

class TDGraphSettings {
public:
    // Over the process-wide registry store and the running module's product name, both taken
    // when they are used. Every field has its default.
    TDGraphSettings();
    // Over Store, with ProgramName in the key (tests; a host with a store of its own).
    TDGraphSettings(TRegistryStore& Store, std::string ProgramName);
    virtual ~TDGraphSettings() = default;
    TDGraphSettings(const TDGraphSettings&) = delete;
    TDGraphSettings& operator=(const TDGraphSettings&) = delete;

    virtual void SetDefaults();
    // Copies every field of the graph settings, the view value included; not the store.
    virtual void Assign(const TDGraphSettings& Source);
    // SetDefaults.
    virtual void Reset();
    void LoadFromRegistry();
    // Reads the values of the key when it exists; a key that is missing changes nothing. A
    // value of another type raises the registry error.
    virtual void ReadFromRegistry(const std::string& SubKey);
    void SaveToRegistry();
    // Writes every value, creating the key; a key that cannot be created is skipped. A store
    // that cannot save raises the registry error.
    virtual void WriteToRegistry(const std::string& SubKey);
    // ReadFromIni over the file; a missing file changes nothing, one that cannot be read
    // raises EInOutError.
    void LoadFromIniFile(const std::string& Section, const std::string& FileName);
    // WriteToIni over the file's content, which is then written back with every other
    // section and value it held. Raises EInOutError when the file cannot be read or written;
    // the file is then unchanged.
    void SaveToIniFile(const std::string& Section, const std::string& FileName);
    // The values of Section, with '.' as decimal separator whatever the process uses.
    virtual void ReadFromIni(const std::string& Section, const TMemIniFile& Ini);
    virtual void WriteToIni(const std::string& Section, TMemIniFile& Ini);

    // True when both rulers are on; stored as one value.
    bool GetRulers() const noexcept { return HorizontalRuler && VerticalRuler; }
    void SetRulers(bool Value) noexcept { HorizontalRuler = VerticalRuler = Value; }

    // Not stored; nothing reads it.
    double ViewValue;
    double GridDistance;
    double SelectionAccuracy;
    double LimitLeft;
    double LimitRight;
    double LimitBottom;
    double LimitTop;
    bool HorizontalRuler;
    bool VerticalRuler;
    bool Grid;
    bool Snap;
    bool InfoBar;
    bool Cursor;
    bool Origin;
    bool Deform;

protected:
    // The store and key of this object's values.
    TRegistryStore& SettingsStore() const;
    std::string PreferencesKey(const std::string& SubKey) const;

private:
    void SetGraphDefaults();

    TRegistryStore* FStore;
    std::optional<std::string> FProgramName;
};

}  // namespace vlk
