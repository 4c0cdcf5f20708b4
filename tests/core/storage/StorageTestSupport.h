#pragma once
#include "core/storage/PermanentStorage.h"
#include "core/storage/PlayerChangeListener.h"
#include "core/storage/PlayerChangeServer.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The store pointed at a fresh folder: Storage.xml and StorageDefault.xml live there. Every
// report must be looked at: a test that expects some checks them and clears them, and any
// left at the end fails the test.
class StorageTest : public ::testing::Test {
protected:
    void TearDown() override {
        store.Close();
        EXPECT_EQ(reports.Texts(), std::vector<std::string>());
    }

    void LoadFrom(const std::string& storageText) { store.Load(storageText); }

    void LoadEmpty() { store.Load(); }

    // A file's text with the writer's CR LF line ends made plain.
    std::string FileText(const std::string& name) const {
        std::string text = dir.Read(name);
        std::string plain;
        for (char c : text)
            if (c != '\r') plain += c;
        return plain;
    }

    TempDir dir;
    TempStore store{dir.Path()};
    CapturedReports reports;
};

// Records the notifications it gets, each with the player active at that moment.
class RecordingPlayerListener : public PlayerChangeListener {
public:
    ~RecordingPlayerListener() override { AllowDestructor(); }
    void BeforePlayerChange() override { events.push_back("before " + PermanentStorage::GetActivePlayerName()); }
    void AfterPlayerChange() override { events.push_back("after " + PermanentStorage::GetActivePlayerName()); }
    std::vector<std::string> events;
};
