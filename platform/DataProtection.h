#pragma once
// Stands in for the system's data protection of user secrets: authenticated encryption
// (libsodium's secretbox) with a random key that only the current user can read, kept in
// $XDG_CONFIG_HOME/vandrel/protect.key (~/.config when the variable is not set), mode 0600,
// made on first use. Anyone who can read that file, root included, can open the data.
// The Windows build uses the system's protection itself (CryptProtectData): no key file.

#include <string>
#include <string_view>

namespace vlk {

// The key file; empty when neither XDG_CONFIG_HOME nor HOME is set, and on Windows.
std::string ProtectionKeyFile();
// Sealed is a fresh nonce followed by the cipher text of Plain. Makes the key when there is
// none yet; false with the reason when it cannot.
bool ProtectData(std::string_view Plain, std::string& Sealed, std::string& Reason);
// Opens what ProtectData sealed; false when there is no key or Sealed is not intact.
bool UnprotectData(std::string_view Sealed, std::string& Plain);

}  // namespace vlk
