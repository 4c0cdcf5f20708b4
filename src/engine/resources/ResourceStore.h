#pragma once
#include "core/report/ReportError.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

// One resource of a record store: the store owns the object behind the raw pointer.
template <class T>
struct ResourceRecord {
    T* resource = nullptr;
    bool loaded = false;
    std::string path;
    std::string group;
};

// The resources of one kind that are loaded and released by identifier or by group. The kind's
// own work (decode and upload, release, delete) is given as three actions, so the store can
// hold kinds the engine only knows by name.
template <class T>
class ResourceStore {
public:
    using Action = std::function<void(ResourceRecord<T>&)>;
    using Destroyer = std::function<void(T*)>;

    ResourceStore(Action load, Action release, Destroyer destroy)
        : _load(std::move(load)), _release(std::move(release)), _destroy(std::move(destroy)) {}
    ~ResourceStore() { Clear(); }
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // An identifier is added once: a repeated one is reported and the new resource is deleted,
    // so nothing is held twice or lost unowned.
    void Add(std::pair<std::string, ResourceRecord<T>> resource) {
        if (!CHECK(_resource.find(resource.first) == _resource.end())) {
            Destroy(resource.second.resource);
            return;
        }
        _resource.insert(std::move(resource));
    }

    ResourceRecord<T>* Find(const std::string& id) {
        auto found = _resource.find(id);
        return found == _resource.end() ? nullptr : &found->second;
    }

    // Unknown or loaded: nothing. The flag is set first so that a failing load is not retried
    // on every request.
    void Upload(const std::string& id) {
        ResourceRecord<T>* record = Find(id);
        if (record == nullptr || record->loaded) return;
        record->loaded = true;
        if (_load) _load(*record);
    }

    void UploadGroup(const std::string& group) {
        for (auto& entry : _resource) {
            if (entry.second.group != group || entry.second.loaded) continue;
            entry.second.loaded = true;
            if (_load) _load(entry.second);
        }
    }

    void ReleaseGroup(const std::string& group) {
        for (auto& entry : _resource) {
            if (entry.second.group != group || !entry.second.loaded) continue;
            entry.second.loaded = false;
            if (_release) _release(entry.second);
        }
    }

    // Releases what is loaded and deletes every resource.
    void Clear() {
        for (auto& entry : _resource) {
            if (entry.second.loaded && _release) _release(entry.second);
            Destroy(entry.second.resource);
        }
        _resource.clear();
    }

    std::map<std::string, ResourceRecord<T>> _resource;

private:
    void Destroy(T* resource) {
        if (resource != nullptr && _destroy) _destroy(resource);
    }

    Action _load;
    Action _release;
    Destroyer _destroy;
};
