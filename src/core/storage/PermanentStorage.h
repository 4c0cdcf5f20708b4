#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"

#include <string>
#include <vector>

class PermanentValueListener;
class PermanentVariableSet;
class XmlElement;

// The persistent-variable store of an installation: the global variables, one variable set per
// player profile and the active player's name. Loaded from the storage file once at start-up,
// written by Commit and once more by Save at exit. "Local" operations act on the active player.
//
// The storage file is the player's progress: it is only ever replaced whole (written beside
// itself and renamed over), and a file that cannot be read whole is kept aside, never overwritten.
namespace PermanentStorage {

// Where the store lives: start-up sets the save folder's "Storage.xml" and the template
// "StorageDefault.xml" beside the game's data. Until then both name files in the working folder.
void SetStorageFilePath(const std::string& path);
const std::string& GetStorageFilePath();
void SetDefaultFilePath(const std::string& path);
const std::string& GetDefaultFilePath();

// Reads the storage file. One that cannot be read at all (not a document, another root, no
// Globals) is reported and moved aside to "Storage.xml.bad" (or ".bad2", ".bad3", ... when
// taken), and the template is read in its place; a missing one is replaced by the template too.
// A file with faults (cut short, nested too deep, a player twice, values that do not read) keeps
// every player read whole before the first fault (a control byte in a name replaced by "?"), and
// every variable that reads; each player and variable left out is reported by name, the file as
// it was is copied aside the same way, and the report says where. When none of its players could
// be read, the template's players are taken, as at a first start. A storage file that is a
// symbolic link leading out of its folder is not read (the template is). The store is loaded
// afterwards in every case, at worst empty, so the game goes on.
void Load();
// Writes the whole store to the storage file; false (reported) when the file could not be
// replaced, in which case the previous file is left as it was. A symbolic link in the file's
// place is replaced by the file (reported), never written through.
bool Write();
// The final save at exit, once every player-change listener is gone; empties the store.
void Save();
bool IsLoaded();

PermanentVariableSet& GetGlobalSet();
// Creates an empty set for the active name when it has none.
PermanentVariableSet& GetActivePlayerSet();
std::vector<std::string> GetPlayerNames();
void DeletePlayer(const std::string& playerName);

void AddGlobalValueListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener);
void RemoveGlobalValueListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener);
void AddLocalValueListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener);
void RemoveLocalValueListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener);

ObjectWeakPointer<XmlElement> GetGlobalXml(const std::string& name);
void SetLocalXml(const std::string& name, const ObjectSmartPointer<XmlElement>& value);
ObjectWeakPointer<XmlElement> GetLocalXml(const std::string& name);
// Writes the default when the value is missing, as the Get*OrDef functions below do.
ObjectWeakPointer<XmlElement> GetLocalXmlOrDef(
    const std::string& name, const ObjectSmartPointer<XmlElement>& defaultValue);

// The variable functions that scripts see as well. The Get*OrDef functions write: a missing
// value is stored with the default, so it exists (and is saved) from that read on. A player's
// int or float with a range (StoredNumberBounds) is handed out within it: one outside is
// reported and replaced, in the store too, by the nearest end of the range.
void SetGlobalInt(const std::string& name, int value);
void SetGlobalBool(const std::string& name, bool value);
void SetGlobalFloat(const std::string& name, float value);
void SetGlobalString(const std::string& name, const std::string& value);
int GetGlobalInt(const std::string& name);
bool GetGlobalBool(const std::string& name);
float GetGlobalFloat(const std::string& name);
std::string GetGlobalString(const std::string& name);
int GetGlobalIntOrDef(const std::string& name, int defaultValue);
bool GetGlobalBoolOrDef(const std::string& name, bool defaultValue);
float GetGlobalFloatOrDef(const std::string& name, float defaultValue);
std::string GetGlobalStringOrDef(const std::string& name, const std::string& defaultValue);
bool IsGlobalNameDefined(const std::string& name);
void UndefGlobalName(const std::string& name);

void SetLocalInt(const std::string& name, int value);
void SetLocalBool(const std::string& name, bool value);
void SetLocalFloat(const std::string& name, float value);
void SetLocalString(const std::string& name, const std::string& value);
int GetLocalInt(const std::string& name);
bool GetLocalBool(const std::string& name);
float GetLocalFloat(const std::string& name);
std::string GetLocalString(const std::string& name);
int GetLocalIntOrDef(const std::string& name, int defaultValue);
bool GetLocalBoolOrDef(const std::string& name, bool defaultValue);
float GetLocalFloatOrDef(const std::string& name, float defaultValue);
std::string GetLocalStringOrDef(const std::string& name, const std::string& defaultValue);
bool IsLocalNameDefined(const std::string& name);
void UndefLocalName(const std::string& name);

// The player functions that scripts see.
std::string GetActivePlayerName();
bool DoesPlayerExist(const std::string& playerName);
void SetActivePlayer(const std::string& playerName);
void CreatePlayer(const std::string& playerName);
void RenamePlayer(const std::string& oldName, const std::string& newName);
void BackupActivePlayer(const std::string& suffix);
void DeleteInactivePlayers();
// A player kept in memory only, made the active player as CreatePlayer makes one: a page that
// plays the game without touching anyone's progress (the sample tank) plays on one. The storage
// file never holds such a player; while one is active, the file names the stored player who was
// active before. A name a player has already is refused (reported).
void CreatePlayerInMemory(const std::string& playerName);
// The stored player who was active before the players kept in memory is the active one again,
// and those players are forgotten with all they hold. Nothing happens when there are none.
void ForgetPlayersInMemory();
// Listeners store their state, the file is written, listeners reload; the time it takes is not
// game time.
void Commit();
// The commit of the moments that matter to a player while the game runs (StoreCommitReceiver):
// listeners put in the store what the file must have (BeforeCommit), the file is written, and
// nothing reloads, so no screen is rebuilt. False (reported) when the file was not written.
bool CommitProgress();

}  // namespace PermanentStorage
