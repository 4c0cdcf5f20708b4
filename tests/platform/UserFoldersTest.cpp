/*
 * Tests how the per-user data and documents folders are worked out from HOME, the XDG variables,
 * an account home lookup and a user-dirs.dirs file. Each case changes variables through an
 * Environment object, which records the first value it sees for each name and puts it back when
 * destroyed, so every loop pass starts from the process's own environment. The account home lookup
 * is set globally, so the test that sets it clears it again at its end.
 */
#include "platform/files/UserFolders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    // Whether a variable existed decides between rewriting and removing it, so a variable that was
    // set but empty comes back empty rather than removed.
    ~Environment() {
        for (auto& saved : _saved) {
            if (saved.second.first)
                setenv(saved.first.c_str(), saved.second.second.c_str(), 1);
            else
                unsetenv(saved.first.c_str());
        }
    }
    void Set(const std::string& name, const char* value) {
        // Only the first Set of a name records the old value, so setting the same name twice still
        // restores what it held before this object existed.
        if (!_saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            _saved[name] = {old != nullptr, old ? old : ""};
        }
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

private:
    // Keyed by variable name: whether it was set, and its text if it was.
    std::map<std::string, std::pair<bool, std::string>> _saved;
};

}  // namespace

// An empty or relative XDG_DATA_HOME falls back to HOME plus ".local/share", and a trailing slash
// is dropped, so "/data/share/" gives "/data/share".
TEST(UserFolders, XdgValuesThatAreEmptyOrRelativeAreIgnored) {
    struct Case {
        const char* value;
        const char* expected;
    } cases[] = {
        {nullptr, "/home/player/.local/share"},
        {"", "/home/player/.local/share"},
        {"relative/share", "/home/player/.local/share"},
        {"/data/share/", "/data/share"},
    };
    for (const Case& c : cases) {
        // Made inside the loop so each case's changes are undone before the next case sets its
        // own.
        Environment env;
        env.Set("HOME", "/home/player");
        env.Set("XDG_DATA_HOME", c.value);
        EXPECT_EQ(platform::DataHomeFolder(), c.expected) << (c.value ? c.value : "(unset)");
    }
}

// Without a usable HOME the account's home folder from the password database stands in; without
// that either there is no per-user folder at all (never one at the root of the file system).
TEST(UserFolders, AnAccountHomeStandsInForAMissingHome) {
    struct Case {
        const char* home;
        platform::AccountHomeLookup account;
        const char* expected;
    } cases[] = {
        {"", [] { return std::string("/srv/player/"); }, "/srv/player/.local/share"},
        {nullptr, [] { return std::string("/srv/player"); }, "/srv/player/.local/share"},
        {"relative", [] { return std::string("/srv/player"); }, "/srv/player/.local/share"},
        {"/home/player", [] { return std::string("/srv/player"); }, "/home/player/.local/share"},
        {nullptr, [] { return std::string(); }, ""},
        {nullptr, [] { return std::string("relative"); }, ""},
    };
    for (const Case& c : cases) {
        Environment env;
        env.Set("HOME", c.home);
        env.Set("XDG_DATA_HOME", nullptr);
        platform::SetAccountHomeLookup(c.account);
        EXPECT_EQ(platform::DataHomeFolder(), c.expected) << (c.home ? c.home : "(unset)");
    }
    // Clears the global lookup so later tests do not call this test's lambdas.
    platform::SetAccountHomeLookup(nullptr);
}

TEST(UserFolders, DocumentsComeFromTheUserDirsFileWithHomeExpanded) {
    TempDir dir;
    Environment env;
    env.Set("HOME", "/home/player");
    // Points the user-dirs.dirs lookup at the temporary folder, so only files this test writes are
    // read.
    env.Set("XDG_CONFIG_HOME", dir.Path().c_str());
    env.Set("XDG_DOCUMENTS_DIR", nullptr);
    // With no file and no variable, the folder is HOME plus "Documents".
    EXPECT_EQ(platform::DocumentsFolder(), "/home/player/Documents");

    // CRLF line endings, a comment line and other entries must not stop the documents entry from
    // being found, and "$HOME" is replaced by the HOME value.
    dir.Write("user-dirs.dirs", "# written by xdg-user-dirs-update\r\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\n"
                                "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\r\n");
    EXPECT_EQ(platform::DocumentsFolder(), "/home/player/Dokumente");

    dir.Write("user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
    EXPECT_EQ(platform::DocumentsFolder(), "/srv/docs");

    // The XDG_DOCUMENTS_DIR environment variable wins over the file.
    env.Set("XDG_DOCUMENTS_DIR", "/from/environment");
    EXPECT_EQ(platform::DocumentsFolder(), "/from/environment");
}
