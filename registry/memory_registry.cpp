/*
 * Keeps a registry in memory as two trees of keys and answers the RegistryApi calls with Win32
 * status codes. Each of those calls first passes Intercept, which counts it and may throw or
 * return an injected status. Except in CloseKey, Resolve then turns the handle into a node with
 * its access rights, and a path is split and walked with Find or Make. Handles share ownership of
 * their node, so a deleted key stays in memory, flagged, while a handle refers to it. The
 * direct-access methods bypass Intercept, so they leave the counter and the planned failures
 * alone.
 */
#include "registry/memory_registry.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "base/ascii_case.h"

namespace reg {

namespace {

// Limits of the 8-bit functions: a path is converted into a 261-character buffer, so a longer one
// gives kMoreData; one too long for a counted UTF-16 string at all is invalid, as is a key name
// longer than 256 characters or a value name longer than 16383.
constexpr std::size_t kMaxPathLength = 260;
constexpr std::size_t kMaxConvertibleLength = 32766;
constexpr std::size_t kMaxKeyNameLength = 256;
constexpr std::size_t kMaxValueNameLength = 16383;

// Turns the generic bits of a requested mask into the specific rights that later checks test, and
// keeps the low 24 bits as given. A request of 0x80000000 becomes 0x20019, which holds kQueryValue
// but not kSetValue, so SetValue on that handle gives kAccessDenied.
std::uint32_t MapGenericAccess(std::uint32_t access) {
    std::uint32_t mapped = access & 0x00FFFFFFu;
    if (access & 0x80000000u)
        mapped |= kRead;  // GENERIC_READ
    if (access & 0x40000000u)
        mapped |= kWrite;  // GENERIC_WRITE
    if (access & 0x20000000u)
        mapped |= kRead;  // GENERIC_EXECUTE
    if (access & 0x10000000u)
        mapped |= kAllAccess;  // GENERIC_ALL
    if (access & 0x02000000u)
        mapped |= kAllAccess;  // MAXIMUM_ALLOWED
    return mapped;
}

bool SameName(const std::string& a, const std::string& b) {
    return EqualsIgnoringAsciiCase(a, b);
}

bool IsStringType(std::uint32_t type) {
    return type == 1 || type == 2 || type == 7;
}

// A value's type and bytes into the caller's buffers, as RegQueryValueExA and RegEnumValueA give them.
Status CopyValueOut(const StoredValue& v, std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) {
    const auto needed = static_cast<std::uint32_t>(v.data.size());
    if (type)
        *type = v.type;
    if (!data) {
        if (size)
            *size = needed;
        return kSuccess;
    }
    // From here on size must not be null; QueryValue and EnumValue reject data without size before
    // they call. The needed size is stored before the room check, so a caller that gets kMoreData
    // knows how large a buffer to bring next.
    const std::uint32_t room = *size;
    *size = needed;
    if (needed > room)
        return kMoreData;
    // An empty vector may have a null data pointer, which memcpy must not be given.
    if (needed)
        std::memcpy(data, v.data.data(), needed);
    // Like Windows, a string stored without its terminator gets one when the buffer has room.
    if (IsStringType(v.type) && needed > 0 && needed < room && v.data.back() != 0)
        data[needed] = 0;
    // *size still reports the stored length: 5 bytes of text without a terminator in an 8-byte
    // buffer give size 5 and a zero at data[5], while a 5-byte buffer gets no zero and still
    // succeeds.
    return kSuccess;
}

}  // namespace

struct MemoryRegistry::Impl {
    // One key. A parent owns its children and a child points back with a plain pointer, since
    // owning pointers both ways would keep the nodes alive for ever. The parent is null for the
    // two roots, which is how DeleteKey and RemoveTree recognise them.
    struct Node {
        std::string name;
        Node* parent = nullptr;
        std::vector<std::shared_ptr<Node>> children;  // in creation order
        std::vector<std::pair<std::string, StoredValue>> values;
        // Set when the key leaves the tree while handles may still hold it. Resolve then answers
        // kKeyDeleted, so parent, which may dangle by then, is not followed.
        bool deleted = false;

        std::shared_ptr<Node> Child(const std::string& n) const {
            for (const auto& c : children) {
                if (SameName(c->name, n))
                    return c;
            }
            return nullptr;
        }
        StoredValue* Value(const std::string& n) {
            for (auto& v : values) {
                if (SameName(v.first, n))
                    return &v.second;
            }
            return nullptr;
        }
    };
    struct Handle {
        std::shared_ptr<Node> node;
        std::uint32_t access = 0;
    };

    std::shared_ptr<Node> currentUser = std::make_shared<Node>();
    std::shared_ptr<Node> localMachine = std::make_shared<Node>();
    std::map<Key, Handle> handles;
    // Steps by 4 from 0x100, so a handle is a multiple of 4 and cannot equal kCurrentUser or
    // kLocalMachine, which end in 1 and 2.
    Key nextHandle = 0x100;

    std::uint64_t count = 0;
    bool killArmed = false;
    std::uint64_t killRemaining = 0;
    std::uint64_t failIn = 0;
    Status failStatus = kSuccess;

    // Counts the call; throws when a kill is due; true (with the status) when this call is to fail.
    bool Intercept(Status* injected) {
        // The count goes up before the throw, so a killed call is counted too. After KillAfter(2),
        // two calls lower killRemaining to 1 and 0 and the third throws; it stays 0, so later
        // calls throw as well until Revive.
        ++count;
        if (killArmed) {
            if (killRemaining == 0)
                throw ProcessKilled{};
            --killRemaining;
        }
        // Fires once, as the countdown then rests at 0. A call that throws above does not lower
        // it.
        if (failIn > 0 && --failIn == 0) {
            *injected = failStatus;
            return true;
        }
        return false;
    }

    std::shared_ptr<Node> Root(Key key) const {
        if (key == kCurrentUser)
            return currentUser;
        if (key == kLocalMachine)
            return localMachine;
        return nullptr;
    }

    // The node behind a handle and its access, or a status.
    Status Resolve(Key key, Handle* out) const {
        if (auto root = Root(key)) {
            *out = Handle{root, kAllAccess};
            return kSuccess;
        }
        auto it = handles.find(key);
        if (it == handles.end())
            return kInvalidHandle;
        if (it->second.node->deleted)
            return kKeyDeleted;
        *out = it->second;
        return kSuccess;
    }

    // Splits a path into key names as the registry does: no leading backslash, runs of backslashes
    // separate like one, trailing ones are ignored.
    static Status SplitPath(const std::string& path, std::vector<std::string>* names) {
        names->clear();
        // The larger limit has to be tested first: a path of 40000 characters gives
        // kInvalidParameter, one of 300 gives kMoreData.
        if (path.size() > kMaxConvertibleLength)
            return kInvalidParameter;
        if (path.size() > kMaxPathLength)
            return kMoreData;
        if (!path.empty() && path[0] == '\\')
            return kBadPathname;
        std::size_t i = 0;
        while (i < path.size()) {
            std::size_t end = path.find('\\', i);
            if (end == std::string::npos)
                end = path.size();
            if (end > i) {
                if (end - i > kMaxKeyNameLength)
                    return kInvalidParameter;
                names->push_back(path.substr(i, end - i));
            }
            i = end + 1;
        }
        return kSuccess;
    }

    std::shared_ptr<Node> Find(std::shared_ptr<Node> from, const std::vector<std::string>& names) const {
        for (const auto& n : names) {
            if (!from)
                return nullptr;
            from = from->Child(n);
        }
        return from;
    }

    // Creates every missing key on the path; true in *created when the last one is new.
    static std::shared_ptr<Node> Make(std::shared_ptr<Node> from, const std::vector<std::string>& names,
                                      bool* created) {
        *created = false;
        // Every key after the first missing one is new as well, because a fresh node has no
        // children. If A exists, A\B\C creates B and C and leaves true.
        for (const auto& n : names) {
            auto next = from->Child(n);
            if (!next) {
                next = std::make_shared<Node>();
                next->name = n;
                next->parent = from.get();
                from->children.push_back(next);
                *created = true;
            } else {
                *created = false;
            }
            from = next;
        }
        return from;
    }

    Key AddHandle(std::shared_ptr<Node> node, std::uint32_t access) {
        const Key k = nextHandle;
        nextHandle += 4;
        handles[k] = Handle{std::move(node), MapGenericAccess(access)};
        return k;
    }

    static void MarkDeleted(Node& node) {
        node.deleted = true;
        for (auto& c : node.children)
            MarkDeleted(*c);
    }

    // The node must have a parent, and the caller must hold its own shared_ptr to it: erase drops
    // the parent's reference, and MarkDeleted still uses the node afterwards.
    static void Unlink(Node& node) {
        auto& siblings = node.parent->children;
        siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                                    [&](const std::shared_ptr<Node>& c) { return c.get() == &node; }));
        MarkDeleted(node);
    }

    std::shared_ptr<Node> FindDirect(Key root, const std::string& path) const {
        std::vector<std::string> names;
        auto r = Root(root);
        if (!r || SplitPath(path, &names) != kSuccess)
            return nullptr;
        return Find(r, names);
    }
};

MemoryRegistry::MemoryRegistry() : impl_(std::make_unique<Impl>()) {}
MemoryRegistry::~MemoryRegistry() = default;

Status MemoryRegistry::OpenKey(Key parent, const std::string& path, std::uint32_t access, Key* result) {
    // Cleared before Intercept, so the caller holds kNoKey even when the call is killed or made to
    // fail.
    if (result)
        *result = kNoKey;
    Status st;
    if (impl_->Intercept(&st))
        return st;
    if (!result)
        return kInvalidParameter;
    Impl::Handle h;
    if ((st = impl_->Resolve(parent, &h)) != kSuccess)
        return st;
    if (path.empty() && impl_->Root(parent)) {  // a root opens as itself
        *result = parent;
        return kSuccess;
    }
    std::vector<std::string> names;
    if ((st = Impl::SplitPath(path, &names)) != kSuccess)
        return st;
    auto node = impl_->Find(h.node, names);
    if (!node)
        return kFileNotFound;
    *result = impl_->AddHandle(node, access);
    return kSuccess;
}

Status MemoryRegistry::CreateKey(Key parent, const std::string& path, std::uint32_t access, Key* result,
                                 Disposition* disposition) {
    if (result)
        *result = kNoKey;
    Status st;
    if (impl_->Intercept(&st))
        return st;
    if (!result)
        return kInvalidParameter;
    Impl::Handle h;
    if ((st = impl_->Resolve(parent, &h)) != kSuccess)
        return st;
    std::vector<std::string> names;
    // The whole path is checked before Make runs, so a name that is too long leaves no half-built
    // chain of keys behind.
    if ((st = Impl::SplitPath(path, &names)) != kSuccess)
        return st;
    bool created = false;
    auto node = Impl::Make(h.node, names, &created);
    *result = impl_->AddHandle(node, access);
    // The real registry reports an empty path, which names the parent itself, as created.
    if (path.empty())
        created = true;
    if (disposition)
        *disposition = created ? Disposition::CreatedNew : Disposition::OpenedExisting;
    return kSuccess;
}

Status MemoryRegistry::QueryValue(Key key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                                  std::uint32_t* size) {
    Status st;
    if (impl_->Intercept(&st))
        return st;
    if (data && !size)
        return kInvalidParameter;
    if (name.size() > kMaxValueNameLength)
        return kInvalidParameter;
    Impl::Handle h;
    if ((st = impl_->Resolve(key, &h)) != kSuccess)
        return st;
    if (!(h.access & kQueryValue))
        return kAccessDenied;
    const StoredValue* v = h.node->Value(name);
    if (!v)
        return kFileNotFound;
    return CopyValueOut(*v, type, data, size);
}

Status MemoryRegistry::SetValue(Key key, const std::string& name, std::uint32_t type,
                                const std::uint8_t* data, std::uint32_t size) {
    Status st;
    if (impl_->Intercept(&st))
        return st;
    Impl::Handle h;
    if ((st = impl_->Resolve(key, &h)) != kSuccess)
        return st;
    if (name.size() > kMaxValueNameLength)
        return kInvalidParameter;
    if (!(h.access & kSetValue))
        return kAccessDenied;
    // A null pointer is accepted with size 0 and stores an empty value.
    if (size && !data)
        return kNoAccess;
    StoredValue value{type, std::vector<std::uint8_t>(data, data + size)};
    // Replacing keeps the spelling and position of the existing name: setting SIZE where Size is
    // stored changes just the type and bytes, and the index for EnumValue stays the same.
    if (StoredValue* old = h.node->Value(name)) {
        *old = std::move(value);
    } else {
        h.node->values.emplace_back(name, std::move(value));
    }
    return kSuccess;
}

Status MemoryRegistry::DeleteValue(Key key, const std::string& name) {
    Status st;
    if (impl_->Intercept(&st))
        return st;
    Impl::Handle h;
    if ((st = impl_->Resolve(key, &h)) != kSuccess)
        return st;
    if (name.size() > kMaxValueNameLength)
        return kInvalidParameter;
    if (!(h.access & kSetValue))
        return kAccessDenied;
    auto& values = h.node->values;
    auto it =
        std::find_if(values.begin(), values.end(), [&](const auto& v) { return SameName(v.first, name); });
    if (it == values.end())
        return kFileNotFound;
    // Later values move down one index, so a caller that deletes while it enumerates upwards would
    // skip one.
    values.erase(it);
    return kSuccess;
}

Status MemoryRegistry::QueryKeyInfo(Key key, KeyInfo* info) {
    Status st;
    if (impl_->Intercept(&st))
        return st;
    Impl::Handle h;
    if ((st = impl_->Resolve(key, &h)) != kSuccess)
        return st;
    if (!(h.access & kQueryValue))
        return kAccessDenied;
    if (!info)
        return kInvalidParameter;
    KeyInfo out;
    out.subKeys = static_cast<std::uint32_t>(h.node->children.size());
    out.values = static_cast<std::uint32_t>(h.node->values.size());
    // The two maxima may come from different values: a default value of 4 bytes and a value Size
    // of 2 bytes give name length 4 and value size 4. A key without values leaves both 0.
    for (const auto& [name, value] : h.node->values) {
        out.maxValueNameLength = std::max(out.maxValueNameLength, static_cast<std::uint32_t>(name.size()));
        out.maxValueSize = std::max(out.maxValueSize, static_cast<std::uint32_t>(value.data.size()));
    }
    *info = out;
    return kSuccess;
}

Status MemoryRegistry::EnumValue(Key key, std::uint32_t index, char* name, std::uint32_t* nameLength,
                                 std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) {
    Status st;
    if (impl_->Intercept(&st))
        return st;
    Impl::Handle h;
    if ((st = impl_->Resolve(key, &h)) != kSuccess)
        return st;
    if (!(h.access & kQueryValue))
        return kAccessDenied;
    if (!name || !nameLength || (data && !size))
        return kInvalidParameter;
    if (index >= h.node->values.size())
        return kNoMoreItems;
    const auto& [valueName, value] = h.node->values[index];
    // The terminator needs room as well: a name of 4 characters fits from *nameLength 5 on, so a
    // caller that sizes its buffer from maxValueNameLength adds one.
    if (valueName.size() >= *nameLength)
        return kMoreData;
    // The data goes first. If it does not fit, type and size are already updated but name and
    // *nameLength are untouched, so *nameLength still holds the buffer size for a retry.
    if ((st = CopyValueOut(value, type, data, size)) != kSuccess)
        return st;
    std::memcpy(name, valueName.c_str(), valueName.size() + 1);
    *nameLength = static_cast<std::uint32_t>(valueName.size());
    return kSuccess;
}

Status MemoryRegistry::DeleteKey(Key parent, const std::string& subkey) {
    Status st;
    if (impl_->Intercept(&st))
        return st;
    Impl::Handle h;
    if ((st = impl_->Resolve(parent, &h)) != kSuccess)
        return st;
    std::vector<std::string> names;
    if ((st = Impl::SplitPath(subkey, &names)) != kSuccess)
        return st;
    auto node = impl_->Find(h.node, names);
    if (!node)
        return kFileNotFound;
    // An empty path names the parent itself; a predefined root cannot go.
    if (!node->parent || !node->children.empty())
        return kAccessDenied;
    // Values on the key do not prevent its deletion. Handles still open on it get kKeyDeleted from
    // now on.
    Impl::Unlink(*node);
    return kSuccess;
}

Status MemoryRegistry::CloseKey(Key key) {
    Status st;
    if (impl_->Intercept(&st))
        return st;
    if (impl_->Root(key))
        return kSuccess;
    // Goes by the number without Resolve, so a handle whose key was deleted can still be closed; a
    // second close gives kInvalidHandle.
    return impl_->handles.erase(key) ? kSuccess : kInvalidHandle;
}

std::uint64_t MemoryRegistry::OperationCount() const {
    return impl_->count;
}
void MemoryRegistry::ResetOperationCount() {
    // The countdowns of KillAfter and FailOperation run on their own and are not affected.
    impl_->count = 0;
}

void MemoryRegistry::KillAfter(std::uint64_t n) {
    impl_->killArmed = true;
    impl_->killRemaining = n;
}

void MemoryRegistry::Revive() {
    impl_->killArmed = false;
}

void MemoryRegistry::FailOperation(std::uint64_t n, Status status) {
    impl_->failIn = n;
    impl_->failStatus = status;
}

std::size_t MemoryRegistry::OpenHandleCount() const {
    return impl_->handles.size();
}

bool MemoryRegistry::KeyExists(Key root, const std::string& path) const {
    return impl_->FindDirect(root, path) != nullptr;
}

std::optional<StoredValue> MemoryRegistry::GetValue(Key root, const std::string& path,
                                                    const std::string& name) const {
    auto node = impl_->FindDirect(root, path);
    if (!node)
        return std::nullopt;
    if (const StoredValue* v = node->Value(name))
        return *v;
    return std::nullopt;
}

void MemoryRegistry::PutValue(Key root, const std::string& path, const std::string& name, std::uint32_t type,
                              const std::vector<std::uint8_t>& data) {
    // Creates the path first, so the lookup below finds nothing just when root is not a predefined
    // key or SplitPath rejects the path; the value is then dropped silently.
    PutKey(root, path);
    auto node = impl_->FindDirect(root, path);
    if (!node)
        return;
    if (StoredValue* old = node->Value(name)) {
        *old = StoredValue{type, data};
    } else {
        node->values.emplace_back(name, StoredValue{type, data});
    }
}

void MemoryRegistry::PutKey(Key root, const std::string& path) {
    std::vector<std::string> names;
    auto r = impl_->Root(root);
    if (!r || Impl::SplitPath(path, &names) != kSuccess)
        return;
    bool created = false;
    Impl::Make(r, names, &created);
}

void MemoryRegistry::RemoveTree(Key root, const std::string& path) {
    auto node = impl_->FindDirect(root, path);
    if (!node)
        return;
    if (!node->parent) {  // a root stays, emptied
        // Marking has to come before clear: handles may keep some of these nodes alive, and after
        // clear they could no longer be reached from here.
        for (auto& c : node->children)
            Impl::MarkDeleted(*c);
        node->children.clear();
        node->values.clear();
        return;
    }
    Impl::Unlink(*node);
}

std::vector<std::string> MemoryRegistry::SubKeyNames(Key root, const std::string& path) const {
    std::vector<std::string> names;
    if (auto node = impl_->FindDirect(root, path)) {
        for (const auto& c : node->children)
            names.push_back(c->name);
    }
    return names;
}

}  // namespace reg
