#include "engine/textures/Texture.h"

#include <vector>

std::map<std::string, Texture::MemberSet>& Texture::_groupMembers = *new std::map<std::string, MemberSet>;
std::set<std::string>& Texture::_loadedGroups = *new std::set<std::string>;
std::map<std::string, Texture::MemberSet>& Texture::_groupUsers = *new std::map<std::string, MemberSet>;

Rect Texture::GetInnerRectangle() const {
    ASSERT(false);
    return Rect(0, 0, 0, 0);
}

void Texture::DrawQuads(const ColoredQuad* quads, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const ColoredQuad& q = quads[i];
        DrawQuad(q.p0, q.c0, q.p1, q.c1, q.p2, q.c2, q.p3, q.c3, q.src);
    }
}

void Texture::AddToGroup(const std::string& groupName) {
    MemberSet& memberSet = _groupMembers[groupName];
    if (!CHECK(memberSet.find(this) == memberSet.end())) return;
    memberSet.emplace(this, ObjectWeakPointer<Texture>(this));
}

void Texture::RemoveFromGroup(const std::string& groupName) {
    MemberSet& memberSet = _groupMembers[groupName];
    ASSERT(memberSet.find(this) != memberSet.end());
    memberSet.erase(this);
    if (memberSet.empty()) _groupMembers.erase(groupName);
    // A member that leaves a loaded group takes the group's use with it: the group's release
    // must not reach a texture that may be gone by then.
    auto users = _groupUsers.find(groupName);
    if (users != _groupUsers.end()) users->second.erase(this);
}

namespace {

// The live members, copied first: a Use or Release may upload or unload, and nothing that does
// may change the set being walked.
std::vector<Texture*> LiveTextures(const Texture::MemberSet& members) {
    std::vector<Texture*> result;
    result.reserve(members.size());
    for (const auto& member : members)
        if (Texture* texture = member.second.operator->()) result.push_back(texture);
    return result;
}

}  // namespace

void Texture::UploadGroup(const std::string& groupName) {
    const bool isNotLoaded = CHECK(_loadedGroups.find(groupName) == _loadedGroups.end());
    const bool hasMembers = CHECK(_groupMembers.find(groupName) != _groupMembers.end());
    // A second upload would add a user to every member that no release ever takes back.
    if (!isNotLoaded || !hasMembers) return;
    auto members = _groupMembers.find(groupName);
    const std::vector<Texture*> targets = LiveTextures(members->second);
    _loadedGroups.insert(groupName);
    // Each use is recorded as it is taken, so a failure half-way (in a catch scope) still
    // leaves the release exactly what was taken.
    MemberSet& used = _groupUsers[groupName];
    used.clear();
    for (Texture* texture : targets) {
        used.emplace(texture, ObjectWeakPointer<Texture>(texture));
        texture->Use();
    }
}

void Texture::ReleaseGroup(const std::string& groupName) {
    const bool isLoaded = CHECK(_loadedGroups.find(groupName) != _loadedGroups.end());
    ASSERT(_groupMembers.find(groupName) != _groupMembers.end());
    if (!isLoaded) return;
    MemberSet used;
    auto users = _groupUsers.find(groupName);
    if (users != _groupUsers.end()) {
        used.swap(users->second);
        _groupUsers.erase(users);
    }
    _loadedGroups.erase(groupName);
    for (Texture* texture : LiveTextures(used)) texture->Release();
}
