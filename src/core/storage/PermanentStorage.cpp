#include "core/storage/PermanentStorage.h"

#include "core/report/AssertionFailedException.h"
#include "core/report/QuotedValue.h"
#include "core/report/ReportCounter.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/storage/PlayerChangeServer.h"
#include "core/storage/StoreCommitReceiver.h"
#include "core/storage/StoredNumberBounds.h"
#include "core/storage/StoredPlayerName.h"
#include "core/report/ReportError.h"
#include "core/time/TimePauser.h"
#include "core/xml/model/XmlDocument.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/Files.h"
#include "platform/files/GameFolderPath.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

namespace PermanentStorage {

namespace {

using Players = std::map<std::string, PermanentVariableSet>;

bool _isLoaded = false;

// Kept for the whole process and never destroyed: variable objects may still let go of their
// values while other static objects are torn down.
PermanentVariableSet& GlobalSet() {
    static PermanentVariableSet& set = *new PermanentVariableSet();
    return set;
}

Players& PlayerSets() {
    static Players& players = *new Players();
    return players;
}

std::string& ActivePlayerName() {
    static std::string& name = *new std::string();
    return name;
}

// The players kept in memory only (CreatePlayerInMemory), and the stored player the file names
// as the active one while one of them is.
struct PlayersInMemory {
    std::set<std::string> names;
    std::string storedActive;
};
PlayersInMemory& InMemory() {
    static PlayersInMemory& players = *new PlayersInMemory();
    return players;
}
bool IsKeptInMemory(const std::string& playerName) { return InMemory().names.count(playerName) != 0; }
const std::string& StoredActivePlayerName() {
    return IsKeptInMemory(ActivePlayerName()) ? InMemory().storedActive : ActivePlayerName();
}

std::string& StorageFilePath() {
    static std::string& path = *new std::string("Storage.xml");
    return path;
}

std::string& DefaultFilePath() {
    static std::string& path = *new std::string("StorageDefault.xml");
    return path;
}

// Set when a storage file that could not be read could not be moved aside either: it may still
// hold the player's progress, so the store must not write over it.
bool isStorageFileProtected = false;

void CheckLoaded() {
    if (!_isLoaded) ReportError("Assertion failed", "_isLoaded", __FILE__, __LINE__);
}

// What one storage file holds.
struct Contents {
    PermanentVariableSet globals;
    Players players;
    std::string activePlayerName;
    // What was left out, named for the summary ("player \"Bob\"").
    std::vector<std::string> dropped;

    void Clear() {
        globals.Clear();
        players.clear();
        activePlayerName.clear();
        dropped.clear();
    }
};

// A player's name as a report quotes it.
std::string PlayerText(const std::string& name) { return "player " + QuoteValue(name); }

// The most of the variables' text the store keeps. A player's progress takes some kilobytes; a
// store far beyond (a tank of ten thousand fish, runaway values) would make every commit and the
// exit save take seconds. The variables beyond it are left out like ones a fault cut.
constexpr size_t kMaxKeptBytes = 4u << 20;
// The longest one variable may be, a stored tank of the most items it brings back included: a
// longer one (a runaway value) is skipped as the file is read, before anything is built of it.
constexpr size_t kMaxVariableBytes = 1u << 20;
// Where the variables stand in the file: Storage, then Globals or Player, then Variable.
constexpr int kVariableDepth = 2;

// What a fault in the file spares: every variable read whole, in the globals and in each player
// whose start tag (its name) was read whole; a player stored twice keeps its first. Each variable
// left out is reported by name, and the players and counts left out are gathered for the summary.
void ReadContents(
    const XmlDocumentRead& document, const XmlElement& storageXml, const std::string& path, Contents& contents) {
    size_t keptBytes = 0;
    const auto refusalOf = [&document, &keptBytes](const XmlElement& element) -> std::string {
        if (!document.IsReadWhole(element)) return "was not read whole (a fault in the file) and is left out";
        if (keptBytes + document.GetTextLength(element) > kMaxKeptBytes)
            return "lies beyond the " + std::to_string(kMaxKeptBytes) +
                   " bytes of variables the store keeps and is left out";
        return std::string();
    };
    const auto onKept = [&document, &keptBytes](
                            const XmlElement& element) { keptBytes += document.GetTextLength(element); };
    const XmlElement& globalsXml = *storageXml.GetFirstChildElement("Globals").operator->();
    const int droppedGlobals = contents.globals.Read(globalsXml, "the globals", refusalOf, onKept);
    if (droppedGlobals > 0) contents.dropped.push_back(std::to_string(droppedGlobals) + " of the global variables");
    for (ObjectWeakPointer<XmlElement> playerXml = storageXml.GetFirstChildElement("Player"); playerXml != NULL;
         playerXml = playerXml->GetNextElement("Player")) {
        std::string playerName;
        int replaced = 0;
        const StoredPlayerName::Reading reading =
            StoredPlayerName::Read(document, *playerXml.operator->(), playerName, replaced);
        if (reading == StoredPlayerName::Reading::CUT) {
            const std::string player = PlayerText(ElementReader(playerXml).GetStringOrDef("name", std::string()));
            REPORT_ERROR("The " + player + " in the storage file " + path +
                         " was cut off by a fault in the file before its name was read whole, and is left out");
            contents.dropped.push_back(player);
            continue;
        }
        const std::string player = PlayerText(playerName);
        if (reading == StoredPlayerName::Reading::MENDED)
            REPORT_ERROR("The name of the " + player + " in the storage file " + path + " held " +
                         std::to_string(replaced) +
                         " control byte(s), which no name may hold; each is replaced by \"?\", and the player is "
                         "kept with all its variables");
        if (contents.players.find(playerName) != contents.players.end()) {
            REPORT_ERROR("The " + player + " is stored twice in the storage file " + path +
                         "; the first is kept and the second left out");
            contents.dropped.push_back("the second " + player);
            continue;
        }
        PermanentVariableSet& set = contents.players[playerName];
        const int droppedVariables = set.Read(*playerXml.operator->(), player, refusalOf, onKept);
        if (droppedVariables > 0)
            contents.dropped.push_back(std::to_string(droppedVariables) + " variable(s) of " + player);
    }
    ObjectWeakPointer<XmlElement> activePlayerXml = storageXml.GetFirstChildElement("ActivePlayer");
    // Its name is mended as the players' names are, so the player stays active.
    std::string activeName;
    int replaced = 0;
    if (activePlayerXml != NULL && StoredPlayerName::Read(document, *activePlayerXml.operator->(), activeName,
                                       replaced) != StoredPlayerName::Reading::CUT)
        contents.activePlayerName = activeName;
    // After a fault only a player that was kept is trusted, and otherwise the first one kept
    // plays on.
    if (document.HasFault() && contents.players.find(contents.activePlayerName) == contents.players.end())
        contents.activePlayerName = contents.players.empty() ? std::string() : contents.players.begin()->first;
}

enum class FileState {
    WHOLE,       // read without a single report
    DAMAGED,     // a document with faults: what was read whole of it is loaded
    UNREADABLE,  // no document, another root or no Globals: nothing of it is used
    OUTSIDE,     // a symbolic link that leads out of the store's folder: not read at all
};

// The folder of the storage file, as written ("" for the working folder).
std::string FolderOf(const std::string& path) {
    const std::string resolved = platform::ResolvePath(path);
    const size_t slash = resolved.rfind('/');
    return slash == std::string::npos ? std::string() : resolved.substr(0, slash == 0 ? 1 : slash);
}

bool IsLink(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(platform::ResolvePath(path), error));
}

// The most of a storage file the store reads at all; what lies beyond is treated as cut off.
// Far more than the store keeps (kMaxKeptBytes): a runaway variable early in the file is skipped,
// and the players after it are still read.
constexpr size_t kMaxStorageFileBytes = 128u << 20;

FileState ReadFile(const std::string& path, Contents& contents) {
    ReportCounter reports;
    try {
        std::error_code sizeError;
        const std::uintmax_t size = std::filesystem::file_size(platform::ResolvePath(path), sizeError);
        if (!sizeError && size > kMaxStorageFileBytes)
            REPORT_ERROR("The storage file " + path + " holds " + std::to_string(size) + " bytes, more than the " +
                         std::to_string(kMaxStorageFileBytes) + " the store reads; what lies beyond is left out");
        ObjectSmartPointer<XmlDocumentRead> document(
            new XmlDocumentRead(path, kMaxStorageFileBytes, kVariableDepth, kMaxVariableBytes));
        ObjectWeakPointer<XmlElement> storageXml = document->GetRoot();
        if (storageXml == NULL || storageXml->PeekName().empty()) {
            REPORT_ERROR("The storage file " + path + " has no root element");
            return FileState::UNREADABLE;
        }
        if (storageXml->GetName() != "Storage") {
            ReportError("Assertion failed", "storageXml->GetName() == \"Storage\"", __FILE__, __LINE__);
            return FileState::UNREADABLE;
        }
        if (storageXml->GetFirstChildElement("Globals") == NULL) {
            REPORT_ERROR("The storage file " + path + " has no Globals element");
            return FileState::UNREADABLE;
        }
        ReadContents(*document.operator->(), *storageXml.operator->(), path, contents);
    } catch (const AssertionFailedException&) {
        // Inside a caller's catch scope the first report ends the read; it was logged already.
        return FileState::UNREADABLE;
    }
    return reports.GetCount() == 0 ? FileState::WHOLE : FileState::DAMAGED;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(platform::ResolvePath(path), error));
}

// Beyond this many kept files something else is wrong; the file then stays where it is.
const int kMaxBadFiles = 1000;

// A whole and durable copy of a plain file: the next save may replace the original at once.
bool CopyFile(const std::string& from, const std::string& to) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(from, error)) return false;
    const std::uintmax_t size = std::filesystem::file_size(from, error);
    if (error) return false;
    // Through the game's checked open: what stood there a moment ago may be a named pipe now.
    FILE* in = platform::OpenFile(from, "rb");
    if (in == nullptr) return false;
    std::string bytes;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0 && bytes.size() <= size;) bytes.append(buffer, n);
    const bool whole = !std::ferror(in) && bytes.size() == size;
    std::fclose(in);
    return whole && platform::WriteFileAtomically(to, bytes);
}

// Keeps a storage file that could not be read whole out of the way of the next save, under the
// first free name of path + ".bad", ".bad2", ".bad3", ...: an earlier one is never replaced. An
// unreadable file is moved (copied when it cannot be moved); a damaged one, whose readable part
// the store goes on with, is copied, so the file stays in place until a save replaces it.
// Answers the new name, or "" when the file could be neither moved nor copied.
std::string KeepAside(const std::string& path, bool isMoved) {
    const std::string resolved = platform::ResolvePath(path);
    for (int n = 1; n <= kMaxBadFiles; ++n) {
        const std::string candidate = resolved + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        if (Exists(candidate)) continue;
        if (isMoved) {
            std::error_code error;
            std::filesystem::rename(resolved, candidate, error);
            if (!error) return candidate;
        }
        return CopyFile(resolved, candidate) ? candidate : std::string();
    }
    return std::string();
}

// A damaged file none of whose players could be read (cut inside its globals, say) would leave
// the active name empty, and the first local read would make a nameless player of it: the game
// takes the players of a first start instead. The globals that were read whole stay.
void TakeFirstStartPlayers(const std::string& defaultPath, Contents& contents, std::vector<std::string>& troubles) {
    Contents first;
    if (!Exists(defaultPath) || ReadFile(defaultPath, first) == FileState::UNREADABLE || first.players.empty()) return;
    std::swap(contents.players, first.players);
    contents.activePlayerName = first.activePlayerName;
    troubles.push_back("No player of the storage file could be read; the game starts with the players of " +
                       defaultPath + ", as at a first start");
}

void Install(Contents& contents) {
    std::swap(GlobalSet(), contents.globals);
    std::swap(PlayerSets(), contents.players);
    ActivePlayerName() = contents.activePlayerName;
    InMemory() = PlayersInMemory();
}

}  // namespace

void SetStorageFilePath(const std::string& path) { StorageFilePath() = path; }

const std::string& GetStorageFilePath() { return StorageFilePath(); }

void SetDefaultFilePath(const std::string& path) { DefaultFilePath() = path; }

const std::string& GetDefaultFilePath() { return DefaultFilePath(); }

bool IsLoaded() { return _isLoaded; }

void Load() {
    if (!CHECK(!_isLoaded)) return;
    isStorageFileProtected = false;
    const std::string& storagePath = StorageFilePath();
    const std::string& defaultPath = DefaultFilePath();

    // The store is made usable first and the trouble reported afterwards: inside a catch scope
    // a report throws, and the game must go on with a loaded store all the same.
    std::vector<std::string> troubles;
    Contents contents;
    FileState state = FileState::UNREADABLE;
    std::string place;
    if (IsLink(storagePath) && !platform::IsInsideFolder(storagePath, FolderOf(storagePath), place)) {
        // Read through, such a link would hand the game whatever file it names, and a save
        // written through it would replace that file.
        state = FileState::OUTSIDE;
        troubles.push_back("The storage file " + storagePath + " is a symbolic link that leads out of its folder" +
                           (place.empty() ? std::string(" (to no file)") : " (to " + place + ")") +
                           "; it is not read, the game starts from " + defaultPath +
                           ", and the first save puts a file of its own in the link's place");
    } else if (Exists(storagePath)) {
        state = ReadFile(storagePath, contents);
        if (state == FileState::DAMAGED) {
            std::string leftOut;
            for (const std::string& dropped : contents.dropped) leftOut += (leftOut.empty() ? "" : ", ") + dropped;
            const std::string what = "The storage file " + storagePath + " has faults; what was read whole is loaded" +
                                     (leftOut.empty() ? std::string() : " (left out: " + leftOut + ")");
            const std::string badPath = KeepAside(storagePath, false);
            if (badPath.empty()) {
                isStorageFileProtected = true;
                troubles.push_back(what + "; the file cannot be copied aside and will not be overwritten");
            } else {
                troubles.push_back(what + ", and the file as it was is kept as " + badPath +
                                   " (to go back to it, end the game and copy it over " + storagePath + ")");
            }
            if (contents.players.empty()) TakeFirstStartPlayers(defaultPath, contents, troubles);
        } else if (state == FileState::UNREADABLE) {
            contents.Clear();
            const std::string badPath = KeepAside(storagePath, true);
            if (badPath.empty()) {
                isStorageFileProtected = true;
                troubles.push_back("The storage file " + storagePath +
                                   " cannot be read and cannot be moved aside; it will not be overwritten");
            } else {
                troubles.push_back("The storage file " + storagePath + " cannot be read; it was kept as " + badPath +
                                   " and the game starts from " + defaultPath);
            }
        }
    }
    if (state == FileState::UNREADABLE || state == FileState::OUTSIDE) {
        if (!Exists(defaultPath)) {
            troubles.push_back("The default storage file " + defaultPath + " does not exist; the store starts empty");
        } else {
            const FileState defaultState = ReadFile(defaultPath, contents);
            if (defaultState == FileState::UNREADABLE) {
                contents.Clear();
                troubles.push_back(
                    "The default storage file " + defaultPath + " cannot be read; the store starts empty");
            } else if (defaultState == FileState::DAMAGED) {
                troubles.push_back(
                    "The default storage file " + defaultPath + " has faults; what could be read is loaded");
            }
        }
    }
    Install(contents);
    _isLoaded = true;
    for (const std::string& trouble : troubles) REPORT_ERROR(trouble);
}

bool Write() {
    CheckLoaded();
    // An unloaded store is empty, not the player's progress: it must never replace the file.
    if (!_isLoaded) return false;
    if (isStorageFileProtected) {
        REPORT_ERROR("The storage file " + StorageFilePath() +
                     " was not saved: it could not be read at start-up "
                     "and still holds what the store could not load");
        return false;
    }
    ObjectSmartPointer<XmlElement> storageXml(new XmlElement("Storage"));
    ObjectSmartPointer<XmlElement> globalsXml(new XmlElement("Globals"));
    GlobalSet().Write(*globalsXml.operator->());
    storageXml->AddChild(globalsXml);
    for (const auto& player : PlayerSets()) {
        if (IsKeptInMemory(player.first)) continue;
        ObjectSmartPointer<XmlElement> playerXml(new XmlElement("Player"));
        playerXml->SetAttribute("name", player.first);
        player.second.Write(*playerXml.operator->());
        storageXml->AddChild(playerXml);
    }
    ObjectSmartPointer<XmlElement> activePlayerXml(new XmlElement("ActivePlayer"));
    activePlayerXml->SetAttribute("name", StoredActivePlayerName());
    storageXml->AddChild(activePlayerXml);
    ObjectSmartPointer<XmlDocument> document(new XmlDocument(storageXml));
    // The store never writes through a symbolic link: wherever it led, the new file takes the
    // link's place, and the file it named is left as it was.
    const std::string& path = StorageFilePath();
    const bool wasLink = IsLink(path);
    const std::string place = wasLink ? platform::RealPlaceOf(path) : std::string();
    if (!document->Save(path, platform::AtLink::Replace)) return false;
    if (wasLink)
        REPORT_ERROR("The storage file " + path + " was a symbolic link" +
                     (place.empty() ? std::string() : " (to " + place + ")") +
                     "; the save put the file itself in the link's place and left the linked file as it was");
    return true;
}

void Save() {
    CheckLoaded();
    if (PlayerChangeServer::GetListenerCount() != 0) {
        ReportError("Assertion failed", "_listeners.size() == 0", __FILE__, __LINE__);
    }
    Write();
    // Out of the store before they are destroyed, so a listener they release finds it empty.
    Players players;
    players.swap(PlayerSets());
    PermanentVariableSet globals;
    std::swap(globals, GlobalSet());
    InMemory() = PlayersInMemory();
    _isLoaded = false;
    isStorageFileProtected = false;
}

PermanentVariableSet& GetGlobalSet() { return GlobalSet(); }

PermanentVariableSet& GetActivePlayerSet() {
    Players& _players = PlayerSets();
    auto i = _players.find(ActivePlayerName());
    if (i == _players.end()) {
        _players.emplace(ActivePlayerName(), PermanentVariableSet());
        i = _players.find(ActivePlayerName());
        ASSERT(i != _players.end());
    }
    return i->second;
}

std::vector<std::string> GetPlayerNames() {
    std::vector<std::string> names;
    for (const auto& player : PlayerSets()) names.push_back(player.first);
    return names;
}

void DeletePlayer(const std::string& playerName) {
    const bool exists = CHECK(DoesPlayerExist(playerName));
    const bool isOther = CHECK(playerName != GetActivePlayerName());
    if (!exists || !isOther) return;
    auto i = PlayerSets().find(playerName);
    PermanentVariableSet removed = std::move(i->second);
    PlayerSets().erase(i);
    InMemory().names.erase(playerName);
    StoreCommitReceiver::RequestCommit("after a player change");
}

void AddGlobalValueListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener) {
    CheckLoaded();
    GlobalSet().AddListener(name, listener);
}

void RemoveGlobalValueListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener) {
    CheckLoaded();
    GlobalSet().RemoveListener(name, listener);
}

void AddLocalValueListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener) {
    CheckLoaded();
    GetActivePlayerSet().AddListener(name, listener);
}

void RemoveLocalValueListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener) {
    CheckLoaded();
    GetActivePlayerSet().RemoveListener(name, listener);
}

ObjectWeakPointer<XmlElement> GetGlobalXml(const std::string& name) {
    CheckLoaded();
    return GlobalSet().GetXml(name);
}

void SetLocalXml(const std::string& name, const ObjectSmartPointer<XmlElement>& value) {
    CheckLoaded();
    GetActivePlayerSet().SetXml(name, value);
}

ObjectWeakPointer<XmlElement> GetLocalXml(const std::string& name) {
    CheckLoaded();
    return GetActivePlayerSet().GetXml(name);
}

ObjectWeakPointer<XmlElement> GetLocalXmlOrDef(
    const std::string& name, const ObjectSmartPointer<XmlElement>& defaultValue) {
    CheckLoaded();
    return GetActivePlayerSet().GetXmlOrDef(name, defaultValue);
}

// Who owns a scope's variables, for reports.
std::string GlobalOwner() { return "the globals"; }
std::string LocalOwner() { return PlayerText(ActivePlayerName()); }

// A stored value of another type than the one asked for (a "Money" saved as a string by a
// hand-edited file) would fail every later read of it: it is reported and gives way to the default.
// The owner is named only for the report: the reads of every frame build no text.
void ResetOtherType(
    PermanentVariableSet& set, const std::string& name, PermanentValue::Type type, std::string (*owner)()) {
    const PermanentValue::Type stored = set.GetTypeOf(name);
    if (stored == PermanentValue::INVALID_TYPE || stored == type) return;
    set.Undef(name);
    REPORT_ERROR("The stored variable " + QuoteValue(name) + " of " + owner() +
                 " has another type than the game reads it with; it takes its default");
}

// A number as a report writes it: whole numbers without a point.
std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.10g", value);
    return text;
}

// The active player's number within its range (StoredNumberBounds): a value outside is reported
// where it stands in the file and replaced, in the store too, by the nearest end of the range.
// Only a stored number of that type is held: a missing one is the reader's to report.
template <class T>
T HoldWithin(
    PermanentVariableSet& set, const std::string& name, T value, PermanentValue::Type type, const StoredRange& range) {
    if (set.GetTypeOf(name) != type || (value >= range.low && value <= range.high)) return value;
    const T sound = static_cast<T>(value > range.high ? range.high : range.low);
    REPORT_ERROR("In " + StorageFilePath() + ", element Storage/Player[@name=" + QuoteValue(ActivePlayerName()) +
                 "]/Variable[@name=" + QuoteValue(name) + "], attribute \"value\" = " + NumberText(value) +
                 " lies outside " + NumberText(range.low) + " .. " + NumberText(range.high) + " (" + range.why +
                 "); it is read as " + NumberText(sound));
    if (type == PermanentValue::INT_TYPE)
        set.SetInt(name, static_cast<int>(sound));
    else
        set.SetFloat(name, static_cast<float>(sound));
    return sound;
}

template <class T>
T BoundLocal(PermanentVariableSet& set, const std::string& name, T value, PermanentValue::Type type) {
    StoredRange range;
    return StoredNumberBounds::Find(name, range) ? HoldWithin(set, name, value, type, range) : value;
}

// The globals have no ranges: what the game keeps there is options and switches.
template <class T>
T BoundGlobal(PermanentVariableSet&, const std::string&, T value, PermanentValue::Type) {
    return value;
}

// The variable functions: one check, then the set operation on the global or the active set; a
// number is handed out within its range.
#define PERMANENT_STORAGE_FUNCTIONS(Scope, set)                                                                        \
    void Set##Scope##Int(const std::string& name, int value) {                                                         \
        CheckLoaded();                                                                                                 \
        set.SetInt(name, value);                                                                                       \
    }                                                                                                                  \
    void Set##Scope##Bool(const std::string& name, bool value) {                                                       \
        CheckLoaded();                                                                                                 \
        set.SetBool(name, value);                                                                                      \
    }                                                                                                                  \
    void Set##Scope##Float(const std::string& name, float value) {                                                     \
        CheckLoaded();                                                                                                 \
        set.SetFloat(name, value);                                                                                     \
    }                                                                                                                  \
    void Set##Scope##String(const std::string& name, const std::string& value) {                                       \
        CheckLoaded();                                                                                                 \
        set.SetString(name, value);                                                                                    \
    }                                                                                                                  \
    int Get##Scope##Int(const std::string& name) {                                                                     \
        CheckLoaded();                                                                                                 \
        PermanentVariableSet& values = set;                                                                            \
        return Bound##Scope(values, name, values.GetInt(name), PermanentValue::INT_TYPE);                              \
    }                                                                                                                  \
    bool Get##Scope##Bool(const std::string& name) {                                                                   \
        CheckLoaded();                                                                                                 \
        return set.GetBool(name);                                                                                      \
    }                                                                                                                  \
    float Get##Scope##Float(const std::string& name) {                                                                 \
        CheckLoaded();                                                                                                 \
        PermanentVariableSet& values = set;                                                                            \
        return Bound##Scope(values, name, values.GetFloat(name), PermanentValue::FLOAT_TYPE);                          \
    }                                                                                                                  \
    std::string Get##Scope##String(const std::string& name) {                                                          \
        CheckLoaded();                                                                                                 \
        return set.GetString(name);                                                                                    \
    }                                                                                                                  \
    int Get##Scope##IntOrDef(const std::string& name, int defaultValue) {                                              \
        CheckLoaded();                                                                                                 \
        PermanentVariableSet& values = set;                                                                            \
        ResetOtherType(values, name, PermanentValue::INT_TYPE, &Scope##Owner);                                         \
        return Bound##Scope(values, name, values.GetIntOrDef(name, defaultValue), PermanentValue::INT_TYPE);           \
    }                                                                                                                  \
    bool Get##Scope##BoolOrDef(const std::string& name, bool defaultValue) {                                           \
        CheckLoaded();                                                                                                 \
        PermanentVariableSet& values = set;                                                                            \
        ResetOtherType(values, name, PermanentValue::BOOL_TYPE, &Scope##Owner);                                        \
        return values.GetBoolOrDef(name, defaultValue);                                                                \
    }                                                                                                                  \
    float Get##Scope##FloatOrDef(const std::string& name, float defaultValue) {                                        \
        CheckLoaded();                                                                                                 \
        PermanentVariableSet& values = set;                                                                            \
        ResetOtherType(values, name, PermanentValue::FLOAT_TYPE, &Scope##Owner);                                       \
        return Bound##Scope(values, name, values.GetFloatOrDef(name, defaultValue), PermanentValue::FLOAT_TYPE);       \
    }                                                                                                                  \
    std::string Get##Scope##StringOrDef(const std::string& name, const std::string& defaultValue) {                    \
        CheckLoaded();                                                                                                 \
        PermanentVariableSet& values = set;                                                                            \
        ResetOtherType(values, name, PermanentValue::STRING_TYPE, &Scope##Owner);                                      \
        return values.GetStringOrDef(name, defaultValue);                                                              \
    }                                                                                                                  \
    bool Is##Scope##NameDefined(const std::string& name) {                                                             \
        CheckLoaded();                                                                                                 \
        return set.IsNameDefined(name);                                                                                \
    }                                                                                                                  \
    void Undef##Scope##Name(const std::string& name) {                                                                 \
        CheckLoaded();                                                                                                 \
        set.Undef(name);                                                                                               \
    }

PERMANENT_STORAGE_FUNCTIONS(Global, GlobalSet())
PERMANENT_STORAGE_FUNCTIONS(Local, GetActivePlayerSet())

#undef PERMANENT_STORAGE_FUNCTIONS

std::string GetActivePlayerName() { return ActivePlayerName(); }

bool DoesPlayerExist(const std::string& playerName) { return PlayerSets().find(playerName) != PlayerSets().end(); }

void SetActivePlayer(const std::string& playerName) {
    PlayerChangeServer::NotifyBeforeChange();
    // Every variable object caching a value of the old player must read again.
    GetActivePlayerSet().ReleaseAllListeners();
    ASSERT(DoesPlayerExist(playerName));
    ActivePlayerName() = playerName;
    PlayerChangeServer::NotifyAfterChange();
    StoreCommitReceiver::RequestCommit("after a player change");
}

void CreatePlayer(const std::string& playerName) {
    PlayerChangeServer::NotifyBeforeChange();
    GetActivePlayerSet().ReleaseAllListeners();
    ASSERT(!DoesPlayerExist(playerName));
    ActivePlayerName() = playerName;
    PlayerSets().emplace(playerName, PermanentVariableSet());
    ASSERT(GetActivePlayerName() == playerName);
    PlayerChangeServer::NotifyAfterChange();
    StoreCommitReceiver::RequestCommit("after a player change");
}

void RenamePlayer(const std::string& oldName, const std::string& newName) {
    if (!CHECK(DoesPlayerExist(oldName))) return;
    if (!CHECK(!DoesPlayerExist(newName))) return;
    const std::string rememberedName = ActivePlayerName();
    const bool isActive = oldName == rememberedName;
    if (isActive) {
        PlayerChangeServer::NotifyBeforeChange();
        GetActivePlayerSet().ReleaseAllListeners();
    }
    ActivePlayerName() = newName;
    PermanentVariableSet& newSet = PlayerSets()[newName];
    ASSERT(GetActivePlayerName() == newName);
    // A copy takes the values only; the listeners were released above or never held.
    newSet = PlayerSets()[oldName];
    DeletePlayer(oldName);
    if (isActive) {
        PlayerChangeServer::NotifyAfterChange();
    } else {
        ActivePlayerName() = rememberedName;
    }
    StoreCommitReceiver::RequestCommit("after a player change");
}

void BackupActivePlayer(const std::string& suffix) {
    const std::string newName = ActivePlayerName() + suffix;
    if (!CHECK(!DoesPlayerExist(newName))) return;
    PlayerChangeServer::NotifyBeforeChange();
    // Through the file's text forms: the copy is what a save and a load would give.
    ObjectSmartPointer<XmlElement> playerXml(new XmlElement("Player"));
    GetActivePlayerSet().Write(*playerXml.operator->());
    const std::string rememberedName = ActivePlayerName();
    ActivePlayerName() = newName;
    PermanentVariableSet& newSet = PlayerSets()[newName];
    ASSERT(GetActivePlayerName() == newName);
    newSet.Read(*playerXml.operator->());
    ActivePlayerName() = rememberedName;
    PlayerChangeServer::NotifyAfterChange();
}

void DeleteInactivePlayers() {
    const std::vector<std::string> allPlayerNames = GetPlayerNames();
    ASSERT(allPlayerNames.size() > 0);
    for (const std::string& name : allPlayerNames) {
        if (name != GetActivePlayerName()) DeletePlayer(name);
    }
}

void CreatePlayerInMemory(const std::string& playerName) {
    if (!CHECK(!DoesPlayerExist(playerName))) return;
    PlayersInMemory& inMemory = InMemory();
    if (!IsKeptInMemory(ActivePlayerName())) inMemory.storedActive = ActivePlayerName();
    inMemory.names.insert(playerName);
    CreatePlayer(playerName);
}

void ForgetPlayersInMemory() {
    PlayersInMemory& inMemory = InMemory();
    if (inMemory.names.empty()) return;
    if (IsKeptInMemory(ActivePlayerName())) {
        // A stored player deleted meanwhile comes back empty, as the active name's player always
        // does.
        if (DoesPlayerExist(inMemory.storedActive))
            SetActivePlayer(inMemory.storedActive);
        else
            CreatePlayer(inMemory.storedActive);
    }
    const std::set<std::string> names = inMemory.names;
    for (const std::string& name : names) DeletePlayer(name);
}

bool CommitProgress() {
    // Writing the file is not game time.
    TimePauser pauser;
    CheckLoaded();
    if (!_isLoaded) return false;
    PlayerChangeServer::NotifyBeforeCommit();
    return Write();
}

void Commit() {
    // Writing the file is not game time.
    TimePauser pauser;
    CheckLoaded();
    PlayerChangeServer::NotifyBeforeChange();
    Write();
    PlayerChangeServer::NotifyAfterChange();
}

}  // namespace PermanentStorage
