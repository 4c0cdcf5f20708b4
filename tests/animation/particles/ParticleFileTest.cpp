// Particle and effect files: the definition reader, the two effect modes, the library's lookups
// and boxes, and the faulty values brought into range.
#include "animation/particles/ParticleFixture.h"

#include "animation/particles/ParticleTextureCache.h"
#include "animation/particles/ParticleXml.h"

#include <climits>
#include <cmath>

namespace {

using ParticleFileTest = ParticleFixture;

// ParticleTexturePath turns backslashes into slashes, puts the fixture's "English" in place of
// "[locale]", and puts "textures/Particles/" in front unless the text already begins with
// "textures/" or "local/". A leading "Particles\" is not taken as that prefix, so the folder
// appears twice.
TEST_F(ParticleFileTest, TexturePathsAreCompletedAsTheFilesWriteThem) {
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {"fish\\bubble.png", "textures/Particles/fish/bubble.png"},
        {"local/[locale]/a.png", "local/English/a.png"},
        {"textures/dot.png", "textures/dot.png"},
        {"Particles\\dot.png", "textures/Particles/Particles/dot.png"},
        {"[locale]\\a.png", "textures/Particles/English/a.png"},
    };
    // The streamed text names the failing case in the test output.
    for (const Case& c : cases) EXPECT_EQ(ParticleTexturePath(c.text), c.path) << c.text;
}

// The number readers skip leading spaces and read the longest decimal number at the start,
// ignoring what follows. "0x10" stops at the "x" and gives 0, "1e999" becomes the largest float,
// and "1e" gives 1. The int reader cuts "2.5" to 2 and clamps "99999999999" to INT_MAX. Text with
// no number returns false, leaves the value as it was and adds one report.
TEST_F(ParticleFileTest, NumbersAreReadFromTheStartOfTheTextAndBoolsOnlyFromTrueAndOne) {
    struct FloatCase {
        const char* text;
        bool read;
        float value;
    } floats[] = {{"2.5s", true, 2.5f}, {"  -3e2x", true, -300}, {".5", true, 0.5f}, {"1e", true, 1}, {"7.", true, 7},
        {"0x10", true, 0}, {"1e999", true, 3.4028235e38f}, {"abc", false, 9}, {"", false, 9}, {"-", false, 9}};
    struct IntCase {
        const char* text;
        bool read;
        int value;
    } ints[] = {
        {"2.5", true, 2}, {"-7", true, -7}, {" 12px", true, 12}, {"99999999999", true, INT_MAX}, {"x", false, 9}};
    struct BoolCase {
        const char* text;
        bool value;
    } bools[] = {
        {"true", true}, {"1", true}, {"True", false}, {"yes", false}, {"0", false}, {" 1", false}, {"", false}};

    CapturedReports reports;
    size_t notNumbers = 0;
    for (const FloatCase& c : floats) {
        TiXmlElement element("Param");
        element.SetAttribute("initial", c.text);
        // 9 is an impossible result, so a failed read can be seen to leave the value untouched.
        float value = 9;
        EXPECT_EQ(ReadParticleFloat(element, "initial", value), c.read) << c.text;
        EXPECT_FLOAT_EQ(value, c.value) << c.text;
        // Counts the cases that should report, for the total checked after the loops.
        notNumbers += c.read ? 0 : 1;
    }
    for (const IntCase& c : ints) {
        TiXmlElement element("ParticleSystem");
        element.SetAttribute("numOfParticles", c.text);
        int value = 9;
        EXPECT_EQ(ReadParticleInt(element, "numOfParticles", value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        notNumbers += c.read ? 0 : 1;
    }
    for (const BoolCase& c : bools) {
        TiXmlElement element("ParticleSystem");
        element.SetAttribute("additive", c.text);
        // Starts from the opposite of the expected value, so the check proves that the reader
        // wrote it.
        bool value = !c.value;
        // The bool reader returns true for every attribute that is present, even "" or "yes". Only
        // the exact texts "true" and "1" give true, so " 1" and "True" give false.
        EXPECT_TRUE(ReadParticleBool(element, "additive", value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // An element without the attribute: the reader returns false, keeps 4 and writes no report.
    TiXmlElement bare("ParticleSystem");
    float untouched = 4;
    EXPECT_FALSE(ReadParticleFloat(bare, "lifeInitial", untouched));
    EXPECT_EQ(untouched, 4);
    // Each text that is no number is one report; an absent attribute is none.
    EXPECT_EQ(reports.Count(), notNumbers);
    EXPECT_TRUE(reports.Contains("attribute initial of Param is not a number: 'abc'"));
}

// emitterType must match in lower case exactly, so "Ellipse" and "star" fall back to a point. Only
// the chosen shape's attributes are read. For an ellipse these are ellipseRHor, ellipseRVert and
// ellipseThickness. A line reads lineLength into the width. A rect reads rectWidth and rectHeight.
// Attributes of other shapes, such as lineLength='99' on the ellipse, are ignored.
TEST_F(ParticleFileTest, TheEmitterTypeChoosesWhichShapeAttributesAreRead) {
    struct Case {
        const char* attributes;
        int type;
        float width, height, thickness;
    } cases[] = {
        {"emitterType='ellipse' ellipseRHor='10' ellipseRVert='5' ellipseThickness='2' lineLength='99'",
            ParticleSystem::EMITTER_ELLIPSE, 10, 5, 2},
        {"emitterType='Ellipse' ellipseRHor='10'", ParticleSystem::EMITTER_POINT, 0, 0, 0},
        {"emitterType='line' lineLength='40' rectWidth='7'", ParticleSystem::EMITTER_LINE, 40, 0, 0},
        {"emitterType='rect' rectWidth='30' rectHeight='20' ellipseThickness='3'", ParticleSystem::EMITTER_RECT, 30, 20,
            0},
        {"emitterType='star' rectWidth='30'", ParticleSystem::EMITTER_POINT, 0, 0, 0},
        {"", ParticleSystem::EMITTER_POINT, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ParticleSystem system = Define(c.attributes);
        EXPECT_EQ(system._emitterType, c.type) << c.attributes;
        EXPECT_EQ(system._shapeWidth, c.width) << c.attributes;
        EXPECT_EQ(system._shapeHeight, c.height) << c.attributes;
        EXPECT_EQ(system._shapeThickness, c.thickness) << c.attributes;
    }
    // Emitter angles are written in degrees and stored in radians: 90 becomes pi/2 ≈ 1.5707963 and
    // -45 becomes -0.7853982.
    const ParticleSystem turned = Define("emitterAngle='90' emitterRange='180' emitterOrientation='-45'");
    EXPECT_NEAR(turned._emitterAngle, 1.5707963f, 1e-6f);
    EXPECT_NEAR(turned._emitterRange, 3.1415927f, 1e-6f);
    EXPECT_NEAR(turned._emitterOrientation, -0.7853982f, 1e-6f);
    // An empty element shows the defaults: additive blending, and a pi/180 ≈ 0.017453292 scale on
    // the angle and spin curves so their degrees become radians. The velocity curve keeps a scale
    // of 1.
    const ParticleSystem fresh = Define("");
    EXPECT_TRUE(fresh._additive);
    EXPECT_NEAR(fresh._curves[PARTICLE_ANGLE].scale, 0.017453292f, 1e-9f);
    EXPECT_NEAR(fresh._curves[PARTICLE_SPIN].scale, 0.017453292f, 1e-9f);
    EXPECT_EQ(fresh._curves[PARTICLE_V].scale, 1.0f);
}

// numOfParticles is capped at 300, and 300 is also the count when the attribute is absent. A
// negative count becomes 0 with one report naming the line and the value, while 0 itself is
// accepted silently.
TEST_F(ParticleFileTest, ThePoolHoldsAtMostThreeHundredParticlesAndANegativeCountIsEmpty) {
    struct Case {
        const char* attributes;
        int particles;
        size_t reports;
    } cases[] = {
        {"numOfParticles='500'", 300, 0},
        {"", 300, 0},
        {"numOfParticles='7'", 7, 0},
        {"numOfParticles='0'", 0, 0},
        {"numOfParticles='-5'", 0, 1},
    };
    for (const Case& c : cases) {
        // A fresh capture in each case, so each case's count holds only its own reports.
        CapturedReports reports;
        const ParticleSystem system = Define(c.attributes);
        EXPECT_EQ(system.GetParticleCount(), c.particles) << c.attributes;
        EXPECT_EQ(reports.Count(), c.reports) << c.attributes;
        if (c.reports) {
            EXPECT_TRUE(reports.Contains("line 1: numOfParticles -5 is below 0")) << reports.Texts()[0];
        }
    }
}

// A Param's initial, d and d2 go to the curve's value, d and d2. The angle Param is converted like
// the emitter angles, so d='180' becomes pi.
TEST_F(ParticleFileTest, AParamDrawsItsValuesAndASplineItsKeys) {
    const ParticleSystem system = Define("lifeInitial='2' startTime='1' numOfParticles='2'",
        "<Param name='x' initial='3' d='4' d2='-1'/>"
        "<Param name='angle' initial='90' d='180'/>"
        "<Param name='size'><spline><key initial='1' variation='5'/><key initial='2'/><key/></spline></Param>"
        "<Param name='alpha'><spline><key time='0' initial='10'/><key initial='20' time='0.25'/>"
        "<key initial='30'/></spline></Param>");
    const ParticleCurve& x = system._curves[PARTICLE_X];
    EXPECT_EQ(x.value, 3);
    EXPECT_EQ(x.d, 4);
    EXPECT_EQ(x.d2, -1);
    EXPECT_NEAR(system._curves[PARTICLE_ANGLE].value, 1.5707963f, 1e-6f);
    EXPECT_NEAR(system._curves[PARTICLE_ANGLE].d, 3.1415927f, 1e-6f);

    // Keys without times are spread evenly; missing values repeat the key before.
    const ParticleCurve& size = system._curves[PARTICLE_SIZE];
    // Three untimed keys get the times 0, 0.5 and 1. The variation 5 written on the first key
    // carries on to the later keys. The third key, having no initial, repeats the 2 of the key
    // before it.
    ASSERT_TRUE(size.hasSpline);
    ASSERT_EQ(size.keys.size(), 3u);
    const float times[] = {0, 0.5f, 1};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(size.keys[k].time, times[k]);
        EXPECT_EQ(size.keys[k].variation, 5);
    }
    EXPECT_EQ(size.keys[1].initial, 2);
    EXPECT_EQ(size.keys[2].initial, 2);
    // Timed keys: a key without a time repeats the time before it.
    const ParticleCurve& alpha = system._curves[PARTICLE_ALPHA];
    // The third alpha key has no time, so it takes the 0.25 of the key before, and it keeps its
    // own value 30.
    ASSERT_EQ(alpha.keys.size(), 3u);
    EXPECT_EQ(alpha.keys[1].time, 0.25f);
    EXPECT_EQ(alpha.keys[2].time, 0.25f);
    EXPECT_EQ(alpha.keys[2].value, 30);
    // Every particle starts on the first key of its own draw.
    for (const Particle& particle : system._particles) {
        EXPECT_EQ(particle.curves[PARTICLE_ALPHA].value, 10);
        EXPECT_GE(particle.curves[PARTICLE_SIZE].value, -4);
        EXPECT_LE(particle.curves[PARTICLE_SIZE].value, 6);
        EXPECT_NEAR(particle.life, 2, 0.001);
        EXPECT_LE(particle.age, 0);
        EXPECT_GT(particle.age, -1);
    }
}

// A spline with fewer than two keys is dropped, with one report. An offset key ("true" or "1")
// adds its initial to the value of the key before. Keys out of time order are sorted first and the
// offsets applied after: in case four the sorted keys are 0:2, 0.5:3 and 1:1, and the offset turns
// 3 into 2 + 3 = 5. In case five, 3 is added to 1 and gives 4.
TEST_F(ParticleFileTest, FaultySplinesAreReportedAndBroughtIntoShape) {
    struct Case {
        const char* spline;
        bool kept;
        std::vector<float> times, values;
        const char* report;  // nullptr: none
    } cases[] = {
        {"<key initial='5'/>", false, {}, {}, "has 1 key(s), it needs two"},
        {"", false, {}, {}, "has 0 key(s), it needs two"},
        // The first key has no key before it to add to.
        {"<key initial='3' offset='true'/><key initial='1' offset='1'/>", true, {0, 1}, {3, 4}, nullptr},
        {"<key time='1' initial='1'/><key time='0' initial='2'/><key time='0.5' initial='3' offset='true'/>", true,
            {0, 0.5f, 1}, {2, 5, 1}, "are not in time order; they are sorted"},
        {"<key time='0.5' initial='3' offset='true'/><key time='0' initial='1'/>", true, {0, 0.5f}, {1, 4},
            "are not in time order"},
    };
    for (const Case& c : cases) {
        CapturedReports reports;
        const ParticleSystem system =
            Define("numOfParticles='1'", std::string("<Param name='size'><spline>") + c.spline + "</spline></Param>");
        const ParticleCurve& size = system._curves[PARTICLE_SIZE];
        EXPECT_EQ(size.hasSpline, c.kept) << c.spline;
        std::vector<float> times, values;
        // The times and values are collected so that whole sequences are compared, with their
        // order and their count.
        for (const ParticleSplineKey& key : size.keys) times.push_back(key.time), values.push_back(key.value);
        EXPECT_EQ(times, c.times) << c.spline;
        EXPECT_EQ(values, c.values) << c.spline;
        EXPECT_EQ(reports.Count(), c.report ? 1u : 0u) << c.spline;
        // Texts()[0] is read only when a report exists, so a missing report fails the check
        // instead of reading past the end.
        if (c.report && reports.Count()) {
            EXPECT_TRUE(reports.Contains(c.report)) << reports.Texts()[0];
        }
    }
}

// A second Param of the same name replaces the curve's keys instead of adding to them: three keys,
// starting at 7.
TEST_F(ParticleFileTest, AParamReadAgainHoldsOnlyItsOwnKeys) {
    const char* twice = "<Param name='size'><spline><key initial='1'/><key initial='2'/></spline></Param>"
                        "<Param name='size'><spline><key initial='7'/><key initial='8'/><key initial='9'/></spline>"
                        "</Param>";
    const ParticleSystem system = Define("numOfParticles='1'", twice);
    ASSERT_EQ(system._curves[PARTICLE_SIZE].keys.size(), 3u);
    EXPECT_EQ(system._curves[PARTICLE_SIZE].keys[0].value, 7);

    CapturedReports reports;
    // Two definitions named "s" in one file: the second reading replaces the alpha keys with 5 and
    // 6. _splinePointsPerParticle is 2, not 4. The single report is the one for the repeated name.
    LoadParticles("<ParticleSystem name='s'><Param name='alpha'><spline><key initial='1'/><key initial='2'/>"
                  "</spline></Param></ParticleSystem>"
                  "<ParticleSystem name='s'><Param name='alpha'><spline><key initial='5'/><key initial='6'/>"
                  "</spline></Param></ParticleSystem>");
    const ParticleCurve& alpha = effectLibrary._systems.at("s")._curves[PARTICLE_ALPHA];
    ASSERT_EQ(alpha.keys.size(), 2u);
    EXPECT_EQ(alpha.keys[0].value, 5);
    EXPECT_EQ(alpha.keys[1].value, 6);
    EXPECT_EQ(effectLibrary._systems.at("s")._splinePointsPerParticle, 2);
    EXPECT_EQ(reports.Count(), 1u);
}

// Only ParticleSystem elements with a name are kept, so the unnamed one and "Other" add nothing
// and the first load leaves two systems. Loading the file again reports each repeated name once
// and reads the elements over the earlier definitions.
TEST_F(ParticleFileTest, AFileLoadedTwiceBoxesEachDefinitionOnceAndKeepsTheSecondReading) {
    dir.Write("twice.xml", "<Particles><ParticleSystem name='a' lifeInitial='1'/><ParticleSystem name='b'/>"
                           "<ParticleSystem lifeInitial='5'/><Other name='c'/></Particles>");
    CapturedReports reports;
    effectLibrary.LoadParticles("twice.xml");
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_EQ(effectLibrary._systems.size(), 2u);
    effectLibrary.LoadParticles("twice.xml");
    ASSERT_EQ(reports.Count(), 2u);
    EXPECT_TRUE(reports.Contains("Error!: Particle system a already exist!"));
    EXPECT_TRUE(reports.Contains("Error!: Particle system b already exist!"));

    // Read over the earlier definition: what the second element lacks stays, but for the
    // blending, the emitter type and the pool size, which start again from their defaults.
    LoadParticles("<ParticleSystem name='c' additive='false' emitterType='line' lineLength='5' numOfParticles='10'"
                  " lifeInitial='2'/><ParticleSystem name='c' startTime='1'/>");
    const ParticleSystem& c = effectLibrary._systems.at("c");
    EXPECT_TRUE(c._additive);
    EXPECT_EQ(c._emitterType, ParticleSystem::EMITTER_POINT);
    // The pool returns to its default of 300 because numOfParticles is read again from its
    // default.
    EXPECT_EQ(c.GetParticleCount(), 300);
    EXPECT_EQ(c._lifeInitial, 2);
    EXPECT_EQ(c._startTime, 1);
    // The line's length 5 survives in the shape width even though the emitter type went back to a
    // point.
    EXPECT_EQ(c._shapeWidth, 5);
}

// When the file's root also holds ParticleSystem definitions, each system in an Effect starts as a
// copy of the named definition, and the Effect's own attributes are read over it. fx[0] therefore
// gets 5 particles and life 2 from "spark", and bornTime 0.5 from its own element. An Effect
// without a name is skipped, so only "Fx" exists.
TEST_F(ParticleFileTest, EffectsNameTheirSystemsOnlyWhenTheRootHoldsDefinitions) {
    dir.Write("both.xml",
        "<Particles><ParticleSystem name='spark' numOfParticles='5' lifeInitial='2' bornTime='9'/>"
        "<Effect name='Fx'><ParticleSystem name='spark' bornTime='0.5' needStartDeadCounter='true'"
        " deadCountTime='1'/><ParticleSystem/><ParticleSystem name='gone'/><ParticleSystem name='gone'/>"
        "</Effect><Effect><ParticleSystem name='spark'/></Effect>"
        "<Effect name='Fx'><ParticleSystem name='spark'/></Effect></Particles>");
    CapturedReports reports;
    effectLibrary.LoadParticles("both.xml");
    effectLibrary.LoadEffects("both.xml");
    EXPECT_EQ(effectLibrary._effects.size(), 1u);
    const std::vector<ParticleSystem>& fx = effectLibrary._effects.at("Fx")._systems;
    ASSERT_EQ(fx.size(), 5u);
    EXPECT_EQ(fx[0].GetParticleCount(), 5);
    EXPECT_EQ(fx[0]._lifeInitial, 2);
    EXPECT_EQ(fx[0]._bornTime, 0.5f);
    EXPECT_TRUE(fx[0]._needStartDeadCounter);
    EXPECT_EQ(fx[0]._deadCountTime, 1);
    EXPECT_TRUE(fx[0]._waiting);
    // The unnamed system is read without a definition to copy.
    EXPECT_EQ(fx[1].GetParticleCount(), 0);  // no name: an empty system
    // An unknown name adds one report and an empty definition under that name, so the second
    // "gone" finds it with no further report.
    EXPECT_EQ(fx[2].GetParticleCount(), 0);  // an unknown name: the empty definition added for it
    EXPECT_EQ(fx[3].GetParticleCount(), 0);
    // bornTime is not copied from the definition: this second "spark" gets 0, not the definition's
    // 9.
    EXPECT_EQ(fx[4]._bornTime, 0);  // a second "Fx" adds its systems to the first
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("Error!: System gone not found!"));
    EXPECT_EQ(effectLibrary._systems.count("gone"), 1u);

    // Without a definition at the root, every system is a whole definition of its own, even one
    // whose name the library knows.
    LoadEffects("<Effect name='In'><ParticleSystem name='spark' numOfParticles='3' lifeInitial='1' bornTime='2'/>"
                "</Effect>");
    const std::vector<ParticleSystem>& in = effectLibrary._effects.at("In")._systems;
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].GetParticleCount(), 3);
    EXPECT_EQ(in[0]._lifeInitial, 1);
    EXPECT_EQ(in[0]._bornTime, 2);
    EXPECT_EQ(effectLibrary._systems.at("spark").GetParticleCount(), 5);
    EXPECT_EQ(reports.Count(), 1u);
}

// An effect is finite when each of its systems has needStartDeadCounter ("true" or "1"), so one
// system without it makes "Endless" endless. "Empty" has no systems and counts as finite.
TEST_F(ParticleFileTest, AnEffectIsFiniteWhenEverySystemStopsByItself) {
    LoadEffects("<Effect name='Finite'><ParticleSystem needStartDeadCounter='true'/>"
                "<ParticleSystem needStartDeadCounter='1'/></Effect>"
                "<Effect name='Endless'><ParticleSystem needStartDeadCounter='true'/><ParticleSystem/></Effect>"
                "<Effect name='Empty'/>");
    CapturedReports reports;
    struct Case {
        const char* name;
        bool finite;
        size_t reports;
    } cases[] = {{"Finite", true, 0}, {"Endless", false, 0}, {"Empty", true, 0}, {"Nope", true, 1}, {"Nope", true, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(effectLibrary.IsEffectFinite(c.name), c.finite) << c.name;
        EXPECT_EQ(reports.Count(), c.reports) << c.name;
    }
    EXPECT_TRUE(reports.Contains("Error!: Effect Nope not found!"));
    EXPECT_TRUE(effectLibrary.GetEffect("Nope")._systems.empty());
}

// A missing file, unclosed elements and an empty file are treated alike. Each reader writes one
// report naming the kind of file and its name, and adds nothing to the library.
TEST_F(ParticleFileTest, AFileThatCannotBeReadAddsNothingAndWritesOneLine) {
    dir.Write("broken.xml", "<Particles><ParticleSystem name='a'><Effect name='e'>");
    dir.Write("empty.xml", "");
    for (const char* file : {"missing.xml", "broken.xml", "empty.xml"}) {
        CapturedReports reports;
        effectLibrary.LoadParticles(file);
        effectLibrary.LoadEffects(file);
        EXPECT_EQ(reports.Count(), 2u) << file;
        EXPECT_TRUE(reports.Contains(std::string(" particle file ") + file)) << file;
        EXPECT_TRUE(reports.Contains(std::string(" effect file ") + file)) << file;
    }
    EXPECT_TRUE(effectLibrary._systems.empty());
    EXPECT_TRUE(effectLibrary._effects.empty());
}

// On a 64 x 32 picture, the frame width is brought into 1 .. 64 and the height into 1 .. 32, each
// out-of-range value with one report. lastFrame is the number of whole frames minus one. For
// example, 16 x 16 fits 4 * 2 = 8 frames, so 7. A width of 1 gives 64 * 2 - 1 = 127, and a height
// of 1 gives 2 * 32 - 1 = 63.
TEST_F(ParticleFileTest, FrameSizesAreBroughtIntoThePicture) {
    Picture("textures/Particles/sheet.png", 64, 32);
    struct Case {
        const char* attributes;
        int width, height;
        int lastFrame;
        const char* report;
    } cases[] = {
        {"isAnimation='true' frameWidth='16' frameHeight='16'", 16, 16, 7, nullptr},
        {"isAnimation='true' frameWidth='0' frameHeight='16'", 1, 16, 127, "frameWidth 0 is outside 1 .. 64"},
        {"isAnimation='true' frameWidth='100' frameHeight='16'", 64, 16, 1, "frameWidth 100 is outside 1 .. 64"},
        {"isAnimation='true' frameWidth='32' frameHeight='-3'", 32, 1, 63, "frameHeight -3 is outside 1 .. 32"},
        {"isAnimation='true' frameWidth='16' frameHeight='40'", 16, 32, 3,
            "(1 <= _frameHeight && _frameHeight <= _tex.image.height)"},
        // Without a sheet only a size below one pixel matters.
        {"frameWidth='100'", 100, 1, 0, nullptr},
        {"frameWidth='0'", 1, 1, 64 * 32 - 1, "frameWidth 0 is outside"},
    };
    // For the last two cases, a width of 100 fits no frame and lastFrame stays 0. A raised width
    // of 1 with a height of 1 gives 64 * 32 - 1.
    for (const Case& c : cases) {
        CapturedReports reports;
        ParticleSystem system = Define(std::string("texture='sheet.png' numOfParticles='2' ") + c.attributes);
        EXPECT_EQ(system._frameWidth, c.width) << c.attributes;
        EXPECT_EQ(system._frameHeight, c.height) << c.attributes;
        EXPECT_EQ(reports.Count(), c.report ? 1u : 0u) << c.attributes;
        if (c.report && reports.Count()) {
            EXPECT_TRUE(reports.Contains(c.report)) << reports.Texts()[0];
        }
        // Reset gives each particle its frame range and a start frame within 0 .. lastFrame.
        system.Reset();
        for (const Particle& particle : system._particles) {
            EXPECT_EQ(particle.lastFrame, c.lastFrame) << c.attributes;
            EXPECT_GE(particle.frame, 0);
            EXPECT_LE(particle.frame, c.lastFrame);
        }
    }
}

// A picture that cannot be loaded leaves a width of 0 and writes only its own report. lastFrame
// and frame stay 0 despite the fps Param. Three living particles write 3 * 6 = 18 vertices. Vertex
// 5 carries u and v of 1, so the whole picture serves as the one frame.
TEST_F(ParticleFileTest, ASheetWithoutAPictureHasOneFrame) {
    CapturedReports reports;
    ParticleSystem system = Define("texture='none.png' isAnimation='true' frameWidth='16' frameHeight='16' "
                                   "numOfParticles='3' lifeInitial='1'",
        "<Param name='fps' initial='10'/><Param name='size' initial='4'/>");
    EXPECT_EQ(system._tex.image.width, 0);
    ASSERT_EQ(reports.Count(), 1u);  // the picture's own report
    system.Reset();
    system.Update(0.5f);
    gpu::Vertex vertices[18];
    ASSERT_EQ(system.WriteVertices(vertices, 18, 1, 1, 1, 1), 18);
    for (const Particle& particle : system._particles) {
        EXPECT_EQ(particle.lastFrame, 0);
        EXPECT_EQ(particle.frame, 0);
    }
    EXPECT_EQ(vertices[5].u, 1.0f);
    EXPECT_EQ(vertices[5].v, 1.0f);
    EXPECT_EQ(reports.Count(), 1u);
}

// "fish\b.png" and "fish/b.png" resolve to one path, so both definitions hold the same device
// texture, and the cache holds one entry for it. The locale picture is a second entry, which makes
// two.
TEST_F(ParticleFileTest, DefinitionsNamingOnePictureShareItsDeviceTexture) {
    Picture("textures/Particles/fish/b.png", 16, 16);
    Picture("local/English/glow.png", 32, 16);
    CapturedReports reports;
    LoadParticles("<ParticleSystem name='one' texture='fish\\b.png'/><ParticleSystem name='two' texture='fish/b.png'/>"
                  "<ParticleSystem name='local' texture='local/[locale]/glow.png'/>");
    // On failure, prints the first report's text.
    EXPECT_EQ(reports.Count(), 0u) << (reports.Count() ? reports.Texts()[0] : "");
    const OldTexture& one = effectLibrary._systems.at("one")._tex;
    EXPECT_NE(one._tex, 0u);
    EXPECT_EQ(one._tex, effectLibrary._systems.at("two")._tex._tex);
    EXPECT_EQ(one.image.width, 16);
    EXPECT_EQ(effectLibrary._systems.at("local")._tex.image.width, 32);
    EXPECT_EQ(ParticleTextureCache::Size(), 2u);
    // The recording device keeps each upload, so the check can see that the 16-pixel picture
    // reached the device.
    const gpu::RecordingGpuDevice::TextureRecord* uploaded = gpu->Texture(one._tex);
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ(uploaded->width, 16);
}

}  // namespace
