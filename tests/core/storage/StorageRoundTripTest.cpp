/*
 * Builds random stores, saves and loads them back, and checks that the load raises no report and
 * that every set writes the same text as before the save. RandomStore draws every choice from one
 * mt19937, so a seed fixes the whole store. Bytes makes strings of any bytes, Element makes small
 * element trees, and Fill puts a random mix of typed variables into a set. Written turns a set
 * into text under a "Set" element, and the test compares sets by that text.
 */
#include "core/convert/Float.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/XmlOutText.h"
#include "core/xml/model/XmlText.h"
#include "core/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace PS = PermanentStorage;

namespace {

// Random contents for the store: any bytes in names and texts, any bits in floats.
class RandomStore {
public:
    explicit RandomStore(unsigned seed) : _random(seed) {}

    std::string Bytes(int maxLength) {
        // The length runs from 0 to maxLength inclusive, so an empty string can come out; each
        // byte is drawn from 0 to 255, NUL and control bytes included.
        std::string text(static_cast<size_t>(Uniform(0, maxLength)), '\0');
        for (char& c : text) c = static_cast<char>(Uniform(0, 255));
        return text;
    }

    // A tree of elements the program could have built: plain names, any attribute values and texts.
    ObjectSmartPointer<XmlElement> Element(int depth) {
        static const char* const names[] = {"Tank", "Fish", "Plant", "a", "x-y.z", "_t"};
        ObjectSmartPointer<XmlElement> element(new XmlElement(names[Uniform(0, 5)]));
        // Keys count down from at most "k3" to "k1", so no key repeats within one element.
        for (int n = Uniform(0, 3); n > 0; --n) element->SetAttribute(std::string("k") + std::to_string(n), Bytes(12));
        bool lastIsText = false;
        // At depth 0 no child is added, so Element(2) gives a tree at most three levels deep.
        for (int n = depth > 0 ? Uniform(0, 3) : 0; n > 0; --n) {
            // Texts of layout only are not kept, and two texts side by side read back as one.
            if (!lastIsText && Uniform(0, 2) == 0) {
                // The "t" in the middle means the text is never empty and never layout only, so it
                // is kept on reading.
                element->AddChild(ObjectSmartPointer<XmlNode>(new XmlText(Bytes(8) + "t" + Bytes(8))));
                lastIsText = true;
            } else {
                element->AddChild(ObjectSmartPointer<XmlNode>(Element(depth - 1)));
                lastIsText = false;
            }
        }
        return element;
    }

    void Fill(PermanentVariableSet& set) {
        for (int n = Uniform(0, 12); n > 0; --n) {
            // About one name in five, from Uniform(0, 4) == 0, starts with "temp:".
            const std::string name = Uniform(0, 4) == 0 ? "temp:" + Bytes(4) : Bytes(8);
            switch (Uniform(0, 4)) {
                case 0:
                    // The engine gives 32 random bits, so after the cast any int can come out,
                    // negative ones included.
                    set.SetInt(name, static_cast<int>(_random()));
                    break;
                case 1:
                    set.SetBool(name, Uniform(0, 1) == 1);
                    break;
                // Only the decimal part is read back: take a float that survives it.
                case 2:
                    set.SetFloat(name, Float::Parse(Float::ToStringE(Float::FromBits(static_cast<int>(_random())))));
                    break;
                case 3:
                    set.SetString(name, Bytes(16));
                    break;
                default:
                    set.SetXml(name, Element(2));
                    break;
            }
        }
    }

    // Both bounds are inclusive; each call makes a fresh distribution but draws from the one
    // engine, so the sequence depends on the seed alone.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

private:
    std::mt19937 _random;
};

// The text a set writes: equal texts, equal sets.
std::string Written(const PermanentVariableSet& set) {
    ObjectSmartPointer<XmlElement> parent(new XmlElement("Set"));
    // Gets a reference to the element the smart pointer holds, as Write takes one.
    set.Write(*parent.operator->());
    ObjectSmartPointer<XmlOutText> out(new XmlOutText());
    parent->Write(ObjectWeakPointer<XmlOutText>(out));
    return out->GetText();
}

TEST_F(StorageTest, WhateverTheStoreHoldsLoadsAgainWithoutASingleReport) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomStore random(seed);
        LoadEmpty();
        random.Fill(PS::GetGlobalSet());
        for (int n = random.Uniform(0, 4); n > 0; --n) {
            const std::string player = random.Bytes(6);
            // Empty names and names already made are skipped, so a store can hold fewer players
            // than were drawn.
            if (player.empty() || PS::DoesPlayerExist(player)) continue;
            PS::CreatePlayer(player);
            random.Fill(PS::GetActivePlayerSet());
        }
        const std::string globals = Written(PS::GetGlobalSet());
        const std::string active = PS::GetActivePlayerName();
        std::vector<std::string> players;
        for (const std::string& name : PS::GetPlayerNames()) {
            PS::SetActivePlayer(name);
            players.push_back(Written(PS::GetActivePlayerSet()));
        }
        // Puts back the player that was active before the loop; with no players there is no name
        // to set.
        if (!players.empty()) PS::SetActivePlayer(active);
        // Building the store must raise nothing, so any report after Load comes from the save and
        // load alone.
        ASSERT_TRUE(reports.Texts().empty());
        PS::Save();

        PS::Load();
        ASSERT_EQ(reports.Texts(), std::vector<std::string>());
        EXPECT_EQ(PS::GetActivePlayerName(), active);
        EXPECT_EQ(Written(PS::GetGlobalSet()), globals);
        std::vector<std::string> playersBack;
        for (const std::string& name : PS::GetPlayerNames()) {
            PS::SetActivePlayer(name);
            playersBack.push_back(Written(PS::GetActivePlayerSet()));
        }
        EXPECT_EQ(playersBack, players);
        PS::Save();
    }
}

}  // namespace
