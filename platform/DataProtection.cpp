/*
 * Seals and opens secrets with secretbox under a key read from the key file on each call. Both
 * directions go through LoadKey, which starts libsodium, then reads the file or, when sealing,
 * creates it; TakeKey moves the bytes into a TKeyHolder, whose destructor wipes them. The sealed
 * form is nonce, authentication tag and cipher text in that order, 40 bytes longer than the plain
 * text.
 */
#include "DataProtection.h"

#include "FileSystem.h"
#include "WholeFile.h"

#include <sodium.h>

#include <array>
#include <cstring>

namespace vlk {

namespace {

using TKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the key when it goes out of scope.
struct TKeyHolder {
    TKey Key{};
    ~TKeyHolder() { sodium_memzero(Key.data(), Key.size()); }
};

// Wipes Content whether or not it fits, so the key does not stay behind in the string. A file of
// any size other than the key's is refused.
bool TakeKey(std::string& Content, TKey& Key, std::string& Reason)
{
    const bool ok = Content.size() == Key.size();
    if (ok)
        std::memcpy(Key.data(), Content.data(), Key.size());
    else
        Reason = "The protection key file is damaged.";
    sodium_memzero(Content.data(), Content.size());
    return ok;
}

// Only sealing passes Create: a new key could not open data sealed earlier, so opening without a
// key file fails instead.
bool LoadKey(bool Create, TKey& Key, std::string& Reason)
{
    if (sodium_init() < 0) {
        Reason = "The encryption library cannot be started.";
        return false;
    }
    const std::string path = ProtectionKeyFile();
    if (path.empty()) {
        Reason = "There is no folder for the protection key.";
        return false;
    }
    std::string content;
    if (FileExists(path)) return ReadWholeFile(path, content, Reason) && TakeKey(content, Key, Reason);
    if (!Create) {
        Reason = "There is no protection key.";
        return false;
    }
    if (!ForceDirectories(path.substr(0, path.find_last_of('/')), 0700, Reason)) return false;
    std::string fresh(Key.size(), '\0');
    randombytes_buf(fresh.data(), fresh.size());
    bool existed = false;
    // The file appears under its name only with its full content, so another process cannot read
    // half a key.
    if (CreateNewFile(path, fresh, 0600, existed, Reason)) return TakeKey(fresh, Key, Reason);
    sodium_memzero(fresh.data(), fresh.size());
    // Another process made the key first: use that one.
    return existed && ReadWholeFile(path, content, Reason) && TakeKey(content, Key, Reason);
}

}  // namespace

std::string ProtectionKeyFile()
{
    std::string config = EnvironmentVariable("XDG_CONFIG_HOME").value_or(std::string());
    if (config.empty()) {
        const std::string home = EnvironmentVariable("HOME").value_or(std::string());
        if (home.empty()) return std::string();
        config = home + "/.config";
    }
    return config + "/vandrel/protect.key";
}

bool ProtectData(std::string_view Plain, std::string& Sealed, std::string& Reason)
{
    TKeyHolder holder;
    if (!LoadKey(true, holder.Key, Reason)) return false;
    std::string out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + Plain.size(), '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(bytes, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(bytes + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(Plain.data()), Plain.size(), bytes,
                          holder.Key.data());
    Sealed = std::move(out);
    return true;
}

bool UnprotectData(std::string_view Sealed, std::string& Plain)
{
    // Shorter input cannot hold a nonce and a tag, and the subtractions below would wrap around. A
    // 50-byte input leaves 26 bytes after the nonce and 10 of plain text.
    if (Sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return false;
    TKeyHolder holder;
    std::string reason;
    if (!LoadKey(false, holder.Key, reason)) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(Sealed.data());
    const std::size_t cipherSize = Sealed.size() - crypto_secretbox_NONCEBYTES;
    std::string out(cipherSize - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(out.data()),
                                   bytes + crypto_secretbox_NONCEBYTES, cipherSize, bytes,
                                   holder.Key.data()) != 0)
        return false;
    // Reached only when the tag matched; on failure Plain keeps its old value.
    Plain = std::move(out);
    return true;
}

}  // namespace vlk
