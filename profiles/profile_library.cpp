/*
 * Reads the recorder's two profile files into memory and answers lookups by position or by class
 * and name. Loading empties the library, parses each file that could be read and then settles the
 * current profile through the registry settings. Two parallel lists keep the load order, while a
 * map under the joined class and name holds the records. The pointers handed out point into that
 * map, so none may be kept across a reload.
 */
#include "profiles/profile_library.h"

#include <algorithm>
#include <limits>

#include "base/file_bytes.h"
#include "store/settings.h"

namespace {

// Real profile files hold a few kilobytes; of a larger one only the complete lines within this are
// read.
constexpr std::size_t kMaxProfileFileBytes = 16u << 20;

}  // namespace

CProfileLibrary::CProfileLibrary(reg::RegistryApi& registry) : registry_(registry) {}

bool CProfileLibrary::LoadProfiles() {
    FreeProfiles();
    const std::string installDir = CIPGSettings(registry_).GetInstallDir();
    const struct {
        const char* file;
        ProfileFileKind kind;
    } files[] = {{"Default.prf", ProfileFileKind::Default}, {"UserDef.prf", ProfileFileKind::UserDefined}};
    for (const auto& f : files) {
        // The file name is appended as it is, so the directory text has to bring its own trailing
        // separator.
        if (const auto bytes = ReadTextFileBytes(installDir + f.file, kMaxProfileFileBytes)) {
            AddProfileFile(*bytes, f.kind);
        }
    }
    ResolveCurrentProfile();
    return true;
}

bool CProfileLibrary::FreeProfiles() {
    m_profiles.clear();
    m_names.clear();
    m_classes.clear();
    return true;
}

void CProfileLibrary::AddProfileFile(std::string_view bytes, ProfileFileKind kind) {
    for (ProfileRecord& record : ParseProfileFile(bytes, kind)) {
        // Class and name are copied before the record is moved into the map, since the move may
        // leave its strings empty.
        m_classes.push_back(record.Class);
        m_names.push_back(record.Name);
        m_profiles[record.Class + record.Name] = std::move(record);
    }
}

int CProfileLibrary::GetProfileCount() const {
    return static_cast<int>(std::min<std::size_t>(m_profiles.size(), std::numeric_limits<int>::max()));
}

const ProfileRecord* CProfileLibrary::GetProfileAt(int index) const {
    if (index < 0 || index >= GetProfileCount())
        return nullptr;
    // A repeated key lengthens the lists but not the map, so the lists are never shorter than the
    // count and i is valid in both.
    const auto i = static_cast<std::size_t>(index);
    const auto it = m_profiles.find(m_classes[i] + m_names[i]);
    return it == m_profiles.end() ? nullptr : &it->second;
}

const ProfileRecord* CProfileLibrary::FindProfile(const std::string& profileClass,
                                                  const std::string& profileName) const {
    const auto it = m_profiles.find(profileClass + profileName);
    return it == m_profiles.end() ? nullptr : &it->second;
}

bool CProfileLibrary::HasProfile(const std::string& profileClass, const std::string& profileName) const {
    return FindProfile(profileClass, profileName) != nullptr;
}

const ProfileRecord* CProfileLibrary::ResolveCurrentProfile() {
    CIPGSettings settings(registry_);
    std::string profileClass, profileName;
    if (settings.GetCurrentProfile(profileClass, profileName)) {
        if (const ProfileRecord* current = FindProfile(profileClass, profileName))
            return current;
    }
    const ProfileRecord* first = GetProfileAt(0);
    // The first profile is returned whatever becomes of this write.
    if (first)
        settings.SetCurrentProfile(first->Class, first->Name);
    return first;
}
