// CProfileLibrary: every profile loaded from the recorder's profile files, and the current profile.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "profiles/profile_file.h"
#include "registry/registry_api.h"

class CProfileLibrary {
public:
    explicit CProfileLibrary(reg::RegistryApi& registry);
    CProfileLibrary(const CProfileLibrary&) = delete;
    CProfileLibrary& operator=(const CProfileLibrary&) = delete;

    // Replaces the library with the records of install directory + "Default.prf" and then
    // "UserDef.prf" (a file that cannot be read is skipped) and resolves the current profile,
    // which may write it to the registry. Always true.
    bool LoadProfiles();
    // Empties the library; records handed out before are gone. Always true.
    bool FreeProfiles();

    // Appends the accepted records of one profile file's bytes, as LoadProfiles does per file.
    void AddProfileFile(std::string_view bytes, ProfileFileKind kind);

    // The number of distinct keys (class + name); fewer than the records loaded when keys repeat.
    int GetProfileCount() const;
    // Index in load order, bounded by GetProfileCount; each index yields the record loaded last
    // under its entry's key. Null when out of range.
    const ProfileRecord* GetProfileAt(int index) const;
    const ProfileRecord* FindProfile(const std::string& profileClass, const std::string& profileName) const;
    bool HasProfile(const std::string& profileClass, const std::string& profileName) const;

    // The profile named by the registry's current profile (per-user, else machine-wide). When that
    // is missing or names no loaded profile, the profile at index 0, which is then stored as the
    // per-user current profile. Null, with nothing written, when the library is empty.
    const ProfileRecord* ResolveCurrentProfile();

private:
    reg::RegistryApi& registry_;
    // Parallel arrays, one entry per accepted record, duplicates included.
    std::vector<std::string> m_names;
    std::vector<std::string> m_classes;
    // Keyed by class immediately followed by name; the record loaded last under a key wins.
    std::map<std::string, ProfileRecord> m_profiles;
};
