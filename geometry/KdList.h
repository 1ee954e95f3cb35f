#pragma once
// The base of every list of model objects: an ordered list that owns its items, with a current
// item, lookup by name and number, the naming rules that keep names unique, and the text form
// (a count line, then every item).

#include "KdObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vlk {

class TextFile;

class TDList {
public:
    TDList();
    // Frees the items, the last first.
    virtual ~TDList();
    TDList(const TDList&) = delete;
    TDList& operator=(const TDList&) = delete;

    // Frees the items of List, then List itself; nothing for an empty pointer.
    template <class L>
    static void FreeWithItems(std::unique_ptr<L>& List)
    {
        if (!List) return;
        List->FreeItems();
        List.reset();
    }

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(FItems.size()); }

    // --- Naming (Index must hold an item; a bad one raises "List index out of bounds (%d)") ---
    // Names item Index one more than the largest integer name of the list (0 when there is
    // none). A non-empty name that is no integer raises the conversion error, nothing renamed.
    virtual void SetNextNumberName(std::int32_t Index);
    // Names item Index the smallest positive integer that no item before the last carries.
    virtual void SetFirstFreeNumberName(std::int32_t Index);
    // Gives an empty name the neighbour's name (or "New"), then, when other items share the
    // base name (ASCII case ignored), the suffix " (n)" one above their largest.
    virtual void MakeNameUnique(std::int32_t Index);
    // Names item Index after NewName's base name, with the suffix " (n)" one above the largest
    // of the other items of exactly that base name, or without a suffix when there is none.
    virtual void SetUniqueName(std::int32_t Index, const std::string& NewName);
    // The first item whose name equals Name, ASCII case ignored; none when absent.
    virtual TDObject* FindByName(std::string_view Name) const;

    // --- Creating items (every derived list supplies both) ---
    // Index -1 appends a new default item; another Index appends a copy of that item, and
    // nothing happens (none is answered) when no item has that index. The new item is always
    // the last one.
    virtual TDObject* AddNew(std::int32_t Index) = 0;
    // Inserts a copy of item Index at Index through InsertItem; nothing when there is none.
    virtual void InsertCopy(std::int32_t Index) = 0;

    // --- Removing ---
    // Frees the current item and clears CurrentIndex; nothing when there is no current item.
    virtual void DeleteCurrent();
    // Takes item Index out of the list and hands it back. CurrentIndex follows the items: -1
    // when the current one leaves, one less when an earlier one leaves. A bad Index raises
    // "List index out of bounds (%d)" and changes nothing.
    [[nodiscard]] virtual std::unique_ptr<TDObject> Delete(std::int32_t Index);

    // --- Text form ---
    // Appends the items of a text: the count line, then every item through AddNew (-1) and
    // TryReadFromFile, numbered by position. A failing item is reported and stays, SkipFailedItem
    // runs, and reading goes on. Reading stops at the end of the file, and before a line where an
    // item would begin that IsListEndLine takes for the list's end, whatever the count says. A
    // count line that is no number, or a count below zero or beyond any list, raises
    // EInOutError. The decimal separator is '.' meanwhile.
    virtual void ReadFromFile(TextFile& F, std::int32_t& Version);
    // The count line, then every item through TryWriteToFile.
    virtual void WriteToFile(TextFile& F, std::int32_t Version);
    // Strings become the lines of WriteToFile.
    virtual void SaveToStrings(std::vector<std::string>& Strings, std::int32_t& Version);
    // ReadFromFile over the lines of Strings. Derived lists may change Strings first.
    virtual void LoadFromStrings(std::vector<std::string>& Strings, std::int32_t& Version);

    // Frees every item, the last first; CurrentIndex stays as it is.
    void FreeItems();
    // The item at Index; a bad Index raises "List index out of bounds (%d)".
    TDObject* GetItem(std::int32_t Index) const;
    // Appends Item and answers its index; none is refused with -1.
    std::int32_t AddItem(std::unique_ptr<TDObject> Item);
    // Inserts Item at Index (0..Count); CurrentIndex stays on its item. A bad Index raises
    // "List index out of bounds (%d)" and changes nothing; none is refused.
    void InsertItem(std::int32_t Index, std::unique_ptr<TDObject> Item);
    // Takes Item out and hands it back; FormerIndex receives its index (-1 when absent).
    // CurrentIndex becomes -1 when Item was the current one and is not shifted otherwise.
    [[nodiscard]] std::unique_ptr<TDObject> RemoveItem(const TDObject* Item,
                                                       std::int32_t* FormerIndex = nullptr);
    // RemoveItem, then frees the item.
    void RemoveAndFreeItem(const TDObject* Item);
    // RemoveAndFreeItem on every item, the last first.
    void DeleteAllItems();
    // The index of Item, -1 when absent.
    std::int32_t IndexOfItem(const TDObject* Item) const noexcept;
    // The first item whose Number equals Number; none when absent.
    TDObject* FindByNumber(std::int32_t Number) const noexcept;

    // The current item's index; -1 for none. A new list starts at 0.
    std::int32_t CurrentIndex;

protected:
    // The count line of the text form: Count right-aligned in five characters, " = number of
    // items".
    static std::string CountLine(std::int32_t Count);
    // Whether Line closes the list: here a line of the form "[END OF ...]", blanks around it and
    // ASCII case ignored, as every list of the text formats is followed by its section's end.
    virtual bool IsListEndLine(std::string_view Line) const;
    // Runs after an item failed to read, so that the next one can begin on its own first line.
    // Here nothing: an item of the base list has no end line to look for.
    virtual void SkipFailedItem(TextFile& F);

private:
    void CheckIndex(std::int32_t Index) const;

    std::vector<std::unique_ptr<TDObject>> FItems;
};

}  // namespace vlk
