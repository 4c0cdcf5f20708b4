// Faults met every frame write the log once and count the repeats: a screen that fails in every
// frame, or is built anew in every frame, must not fill the disk.
#include "gui/text/TextFixture.h"

#include "core/report/ReportError.h"
#include "engine/files/Log.h"

#include <functional>

namespace {

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class LogFloodTest : public TextFixture {
protected:
    // The log of the frames, with the report sinks it had in the game.
    std::string LogOf(const std::function<void()>& frames) {
        const ErrorSink previous = GetErrorSink();
        const LineSink previousLines = GetLineSink();
        Log::Open(true);
        Log::InstallAsErrorSink();
        frames();
        Log::Close();
        SetErrorSink(previous);
        SetLineSink(previousLines);
        return LogText();
    }
};

}  // namespace

TEST_F(LogFloodTest, AFaultInEveryFrameIsWrittenOnceWithItsCount) {
    const std::string caption = [] {
        std::string bytes;
        for (int i = 0; i < 20; ++i) bytes += "a\xFF";
        return bytes;
    }();
    struct Case {
        const char* what;
        std::string screen;
        bool rebuiltEveryFrame;
        const char* fault;  // as the log writes it
        const char* count;
    } cases[] = {
        {"invalid UTF-8 in a caption",
            Page("<StaticTextControl>" + At(10, 300) + "<div fontName=\"arial\"><line>" + caption +
                 "</line></div></StaticTextControl>"),
            false, "unknown UTF8 prefix", "times in all: "},
        {"a caption in a font that is not loaded",
            Page("<StaticTextControl>" + At(10, 300) + "<div fontName=\"none\"><line>" + std::string(40, 'a') +
                 "</line></div></StaticTextControl>"),
            false, "font 'none' not found", "times in all: "},
        {"a screen built in every frame that includes a missing file",
            Page("<XmlFileControl><file name=\"" + dir.File("missing.xml") + "\"/></XmlFileControl>"), true,
            "Ignoring file", "100 times so far: Ignoring file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string log = LogOf([this, &c] {
            LoadScreen(c.screen);
            for (int frame = 0; frame < 100; ++frame) {
                if (c.rebuiltEveryFrame && frame > 0) LoadScreen(c.screen);
                Frame(0.02f);
            }
        });
        // The fault, its counts at 10, 100, 1000 ... repeats, and the count in all.
        EXPECT_GE(CountOf(log, c.fault), 2u) << log.substr(0, 3000);
        EXPECT_NE(log.find(c.count), std::string::npos) << log.substr(0, 3000);
        EXPECT_LE(CountOf(log, "<BR>"), 10u) << log.substr(0, 3000);
        LoadScreen(Page(""));
    }
}
