// Parse throughput of the own reader against the reference readers, in one run, on two generated
// files: a large screen-like file (deep controls, many attributes, some text and comments) and a
// large Storage.xml-like file (flat players with many typed values). Ends with the ratio lines.
#include "common/RatioReporter.h"
#include "core/xml/model/XmlAttribute.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <tinyxml.h>
#include <tinyxml2.h>

#include <cstdio>
#include <string>

namespace {

std::string MakeScreenFile() {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<!-- generated screen -->\r\n<Screens>\r\n";
    for (int screen = 0; screen < 400; ++screen) {
        text += "\t<ControlContainer name=\"screen" + std::to_string(screen) +
                "\" x=\"0\" y=\"0\" width=\"800\" height=\"600\">\r\n";
        for (int c = 0; c < 20; ++c) {
            std::string id = std::to_string(screen * 100 + c);
            text += "\t\t<Control type=\"Button\" name=\"button" + id + "\" x=\"" + std::to_string(c * 37 % 800) +
                    "\" y=\"" + std::to_string(c * 53 % 600) +
                    "\" texture=\"gui\\buttons\\ok.png\" sound=\"click\" "
                    "visible=\"true\" alpha=\"1.000000e+000/0x3F800000\">\r\n";
            text += "\t\t\t<Message receiver=\"game\" message=\"press " + id + "\"/>\r\n";
            text += "\t\t\t<Text font=\"main\">Press &amp; hold \xEA\xED\xEE\xEF\xEA\xF3 &#65;&#x42;</Text>\r\n";
            if (c % 5 == 0) text += "\t\t\t<!-- a note about " + id + " -->\r\n";
            text += "\t\t</Control>\r\n";
        }
        text += "\t</ControlContainer>\r\n";
    }
    text += "</Screens>\r\n";
    return text;
}

std::string MakeStorageFile() {
    std::string text = "<Storage version=\"3\">\r\n";
    for (int player = 0; player < 60; ++player) {
        text += "\t<Player name=\"player" + std::to_string(player) + "\" isFullScreen=\"true\">\r\n";
        for (int v = 0; v < 600; ++v) {
            std::string name = "fish" + std::to_string(v) + ":size";
            if (v % 3 == 0) {
                text += "\t\t<Float name=\"" + name + "\" value=\"1.500000e+000/0x3FC00000\"/>\r\n";
            } else if (v % 3 == 1) {
                text += "\t\t<Int name=\"" + name + "\" value=\"" + std::to_string(v * 7919) + "\"/>\r\n";
            } else {
                text += "\t\t<String name=\"" + name + "\" value=\"tank &quot;" + std::to_string(v) + "&quot;\"/>\r\n";
            }
        }
        text += "\t</Player>\r\n";
    }
    text += "</Storage>\r\n";
    return text;
}

const std::string& File(int which) {
    static const std::string screen = MakeScreenFile();
    static const std::string storage = MakeStorageFile();
    return which == 0 ? screen : storage;
}

// Each reader parses the same bytes from memory through its own usual entry point and frees its
// tree inside the timed loop, and each copies the input first (ours, TinyXML-2 and pugixml into a
// buffer of their own, TinyXML into its strings). Ours keeps more than the others: every text of
// spaces between tags and the written form of each tag, which the Storage.xml writer needs.
void Own(benchmark::State& state) {
    const std::string& text = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ObjectSmartPointer<XmlDocumentRead> doc(new XmlDocumentRead(text.data(), text.data() + text.size()));
        benchmark::DoNotOptimize(doc.operator->());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The same, with one look into the tree before it goes: a tree code reached into is checked
// node by node before it goes in one piece (an untouched one goes without a look), which is what
// a document the game reads and then lets go of costs.
void OwnLookedInto(benchmark::State& state) {
    const std::string& text = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ObjectSmartPointer<XmlDocumentRead> doc(new XmlDocumentRead(text.data(), text.data() + text.size()));
        benchmark::DoNotOptimize(doc->GetRoot()->GetFirstChildElement().operator->());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void TinyXml(benchmark::State& state) {
    const std::string& text = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TiXmlDocument doc;
        doc.Parse(text.c_str());
        if (doc.Error()) state.SkipWithError("TinyXML failed");
        benchmark::DoNotOptimize(doc.RootElement());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void TinyXml2(benchmark::State& state) {
    const std::string& text = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tinyxml2::XMLDocument doc;
        if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) state.SkipWithError("TinyXML-2 failed");
        benchmark::DoNotOptimize(doc.RootElement());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void PugiXml(benchmark::State& state) {
    const std::string& text = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments)) {
            state.SkipWithError("pugixml failed");
        }
        benchmark::DoNotOptimize(doc.first_child());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Elements and attributes of a tree, counted by each reader's own walk: every side must have
// read the same document (a reader that stopped early would look fast).
struct Counts {
    long elements = 0, attributes = 0;
    bool operator==(const Counts& other) const { return elements == other.elements && attributes == other.attributes; }
};

void Count(const ObjectWeakPointer<XmlElement>& element, Counts& counts) {
    ++counts.elements;
    for (ObjectWeakPointer<XmlAttribute> a = element->GetFirstAttribute(); a != NULL; a = a->GetNextAttribute())
        ++counts.attributes;
    for (ObjectWeakPointer<XmlElement> child = element->GetFirstChildElement(); child != NULL;
         child = child->GetNextElement())
        Count(child, counts);
}

void Count(const TiXmlElement* element, Counts& counts) {
    ++counts.elements;
    for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) ++counts.attributes;
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        Count(child, counts);
}

void Count(const tinyxml2::XMLElement* element, Counts& counts) {
    ++counts.elements;
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) ++counts.attributes;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement())
        Count(child, counts);
}

void Count(const pugi::xml_node& element, Counts& counts) {
    ++counts.elements;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) ++counts.attributes;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) Count(child, counts);
    }
}

bool SameCounts(int which, const char* reader, const Counts& ours, const Counts& theirs) {
    if (ours == theirs) return true;
    std::fprintf(stderr, "bench_xml: file %d read as %ld elements and %ld attributes, by %s as %ld and %ld\n", which,
        ours.elements, ours.attributes, reader, theirs.elements, theirs.attributes);
    return false;
}

// Every reference must have read the same document as ours, or its time says nothing.
bool SameTrees(int which) {
    const std::string& text = File(which);
    Counts ours, tinyxml, tinyxml2Counts, pugixml;
    ObjectSmartPointer<XmlDocumentRead> doc(new XmlDocumentRead(text.data(), text.data() + text.size()));
    Count(doc->GetRoot(), ours);
    TiXmlDocument reference;
    reference.Parse(text.c_str());
    if (!reference.Error() && reference.RootElement() != nullptr) Count(reference.RootElement(), tinyxml);
    tinyxml2::XMLDocument reference2;
    if (reference2.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS && reference2.RootElement() != nullptr)
        Count(reference2.RootElement(), tinyxml2Counts);
    pugi::xml_document pugiDoc;
    if (pugiDoc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments))
        Count(pugiDoc.document_element(), pugixml);
    std::printf("value xml-file-%d: %ld elements, %ld attributes\n", which, ours.elements, ours.attributes);
    bool same = ours.elements > 0;
    same = SameCounts(which, "TinyXML", ours, tinyxml) && same;
    same = SameCounts(which, "TinyXML-2", ours, tinyxml2Counts) && same;
    same = SameCounts(which, "pugixml", ours, pugixml) && same;
    return same;
}

BENCHMARK(Own)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OwnLookedInto)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TinyXml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TinyXml2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PugiXml)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Built before the runs, so a profile of one reader holds no file generation.
    File(0);
    File(1);
    if (!SameTrees(0) || !SameTrees(1)) return 1;
    // Three repetitions of each reader on each file, interleaved. The ratios use CPU time: on a
    // shared, loaded machine the wall time of a run also holds the time other processes had the
    // core, which made the ratio of two runs swing by a factor of several between invocations.
    benchsupport::RatioReporter reporter;
    benchsupport::RunInterleaved(argc, argv, reporter, 3);
    const double bytes = static_cast<double>(File(0).size() + File(1).size());
    for (const char* reader : {"Own", "OwnLookedInto", "TinyXml", "TinyXml2", "PugiXml"}) {
        const double seconds = reporter.Seconds(reader);
        if (seconds > 0) std::printf("value %s MB/s: %.1f MB/s\n", reader, bytes / seconds / 1e6);
    }
    if (reporter.Seconds("Own") > 0) {
        std::printf("ratio xml: %.2f\n", reporter.Ratio("TinyXml", "Own"));
        std::printf("ratio xml-vs-tinyxml2: %.2f\n", reporter.Ratio("TinyXml2", "Own"));
        std::printf("ratio xml-vs-pugixml: %.2f\n", reporter.Ratio("PugiXml", "Own"));
    }
    // The path the game takes: a tree it reads, looks into and lets go of.
    if (reporter.Seconds("OwnLookedInto") > 0) {
        std::printf("ratio xml-looked-into: %.2f\n", reporter.Ratio("TinyXml", "OwnLookedInto"));
        std::printf("ratio xml-looked-into-vs-tinyxml2: %.2f\n", reporter.Ratio("TinyXml2", "OwnLookedInto"));
        std::printf("ratio xml-looked-into-vs-pugixml: %.2f\n", reporter.Ratio("PugiXml", "OwnLookedInto"));
    }
    return 0;
}
