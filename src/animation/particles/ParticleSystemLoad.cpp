#include "animation/particles/ParticleSystem.h"
#include "animation/particles/ParticleTextureCache.h"
#include "animation/particles/ParticleXml.h"
#include "core/report/ReportError.h"
#include "platform/files/GameFolderPath.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

struct CurveName {
    const char* name;
    ParticleParameter which;
};
const CurveName CURVE_NAMES[] = {
    {"x", PARTICLE_X},
    {"y", PARTICLE_Y},
    {"size", PARTICLE_SIZE},
    {"angle", PARTICLE_ANGLE},
    {"v", PARTICLE_V},
    {"spin", PARTICLE_SPIN},
    {"red", PARTICLE_RED},
    {"green", PARTICLE_GREEN},
    {"blue", PARTICLE_BLUE},
    {"alpha", PARTICLE_ALPHA},
    {"fps", PARTICLE_FPS},
    {"ySize", PARTICLE_YSIZE},
};

ParticleParameter CurveNamed(const char* name) {
    for (const CurveName& entry : CURVE_NAMES)
        if (std::strcmp(entry.name, name) == 0) return entry.which;
    return PARTICLE_PARAMETERS;
}

// The keys of a "spline" element. In the timed form (the first key has a "time") every key may
// give its time; otherwise n keys are spread evenly over 0 .. 1. A key lacking "initial",
// "variation" or (timed) "time" repeats the key before it; the first key's missing values are 0.
std::vector<ParticleSplineKey> ReadKeys(const TiXmlElement& spline) {
    std::vector<const TiXmlElement*> elements;
    for (const TiXmlElement* key = spline.FirstChildElement("key"); key != nullptr;
         key = key->NextSiblingElement("key"))
        elements.push_back(key);
    const bool timed = !elements.empty() && elements.front()->Attribute("time") != nullptr;
    std::vector<ParticleSplineKey> keys;
    ParticleSplineKey previous;
    const size_t n = elements.size();
    for (size_t i = 0; i < n; ++i) {
        const TiXmlElement& element = *elements[i];
        ParticleSplineKey key;
        key.initial = previous.initial;
        key.variation = previous.variation;
        ReadParticleFloat(element, "initial", key.initial);
        ReadParticleFloat(element, "variation", key.variation);
        ReadParticleBool(element, "offset", key.offset);
        if (timed) {
            key.time = previous.time;
            ReadParticleFloat(element, "time", key.time);
        } else {
            key.time = i + 1 == n ? 1.0f : float(i) / float(n - 1);
        }
        keys.push_back(key);
        previous = key;
    }
    return keys;
}

}  // namespace

void ParticleSystem::ReadCurves(const TiXmlElement& element, const char* name) {
    ParticleCurve& curve = _curves[CurveNamed(name)];
    for (const TiXmlElement* param = element.FirstChildElement("Param"); param != nullptr;
         param = param->NextSiblingElement("Param")) {
        const char* paramName = param->Attribute("name");
        if (paramName == nullptr || std::strcmp(paramName, name) != 0) continue;
        // A curve read again starts from nothing: its earlier keys would otherwise stay in front
        // of the new ones.
        curve.Clear();
        ReadParticleFloat(*param, "initial", curve.initial);
        ReadParticleFloat(*param, "variation", curve.variation);
        ReadParticleFloat(*param, "d", curve.dInitial);
        ReadParticleFloat(*param, "dVariation", curve.dVariation);
        ReadParticleFloat(*param, "d2", curve.d2Initial);
        ReadParticleFloat(*param, "d2Variation", curve.d2Variation);
        curve.DrawValues();
        const TiXmlElement* spline = param->FirstChildElement("spline");
        if (spline == nullptr) continue;
        std::vector<ParticleSplineKey> keys = ReadKeys(*spline);
        if (keys.size() < 2) {
            ReportParticleFile(*spline, std::string("the spline of ") + name + " has " + std::to_string(keys.size()) +
                                            " key(s), it needs two; the spline is left out");
            continue;
        }
        auto earlier = [](const ParticleSplineKey& a, const ParticleSplineKey& b) { return a.time < b.time; };
        if (!std::is_sorted(keys.begin(), keys.end(), earlier)) {
            // Drawn values go to the keys by position, so keys and values are put in time order
            // together, keeping the order of equal times.
            ReportParticleFile(
                *spline, std::string("the keys of the spline of ") + name + " are not in time order; they are sorted");
            std::stable_sort(keys.begin(), keys.end(), earlier);
        }
        // The first key has no key before it to add to.
        keys.front().offset = false;
        curve.hasSpline = true;
        curve.keys = std::move(keys);
        curve.DrawKeys();
    }
}

void ParticleSystem::ReadTexture(const TiXmlElement& element) {
    const char* text = element.Attribute("texture");
    if (text == nullptr) return;
    const std::string path = ParticleTexturePath(text);
    std::string resolved;
    std::string refusal;
    if (!platform::ResolveInsideGameFolder(path, resolved, refusal)) {
        REPORT_ERROR("The particle picture \"" + std::string(text) + "\" " + refusal + " and is not read");
        return;
    }
    _tex = ParticleTextureCache::Get(path);
}

void ParticleSystem::ReadEmitter(const TiXmlElement& element) {
    _emitterType = EMITTER_POINT;
    const char* type = element.Attribute("emitterType");
    if (type != nullptr) {
        if (std::strcmp(type, "ellipse") == 0) _emitterType = EMITTER_ELLIPSE;
        if (std::strcmp(type, "line") == 0) _emitterType = EMITTER_LINE;
        if (std::strcmp(type, "rect") == 0) _emitterType = EMITTER_RECT;
    }
    // Kept in radians; an angle the element lacks keeps its earlier value, already converted.
    const std::pair<const char*, float*> angles[] = {{"emitterAngle", &_emitterAngle}, {"emitterRange", &_emitterRange},
        {"emitterOrientation", &_emitterOrientation}};
    for (const auto& angle : angles)
        if (ReadParticleFloat(element, angle.first, *angle.second)) *angle.second *= PARTICLE_DEGREES;
    switch (_emitterType) {
        case EMITTER_ELLIPSE:
            ReadParticleFloat(element, "ellipseRHor", _shapeWidth);
            ReadParticleFloat(element, "ellipseRVert", _shapeHeight);
            ReadParticleFloat(element, "ellipseThickness", _shapeThickness);
            break;
        case EMITTER_LINE:
            ReadParticleFloat(element, "lineLength", _shapeWidth);
            break;
        case EMITTER_RECT:
            ReadParticleFloat(element, "rectWidth", _shapeWidth);
            ReadParticleFloat(element, "rectHeight", _shapeHeight);
            break;
        default:
            break;
    }
}

void ParticleSystem::ReadFrames(const TiXmlElement& element) {
    ReadParticleBool(element, "isAnimation", _isAnimation);
    ReadParticleInt(element, "frameWidth", _frameWidth);
    ReadParticleInt(element, "frameHeight", _frameHeight);
    // Every reset divides the picture's size by the frame size, and every draw of a sheet by its
    // number of whole columns: a frame is at least one pixel and, on a sheet, at most the picture.
    struct Side {
        int& frame;
        int picture;
        const char* name;
        const char* check;
    } sides[] = {
        {_frameWidth, _tex.image.width, "frameWidth", "1 <= _frameWidth && _frameWidth <= _tex.image.width"},
        {_frameHeight, _tex.image.height, "frameHeight", "1 <= _frameHeight && _frameHeight <= _tex.image.height"},
    };
    for (Side& side : sides) {
        const int most = _isAnimation && side.picture > 0 ? side.picture : std::max(1, side.frame);
        const int clamped = std::min(std::max(side.frame, 1), most);
        if (clamped == side.frame) continue;
        ReportParticleFile(element, std::string(side.name) + " " + std::to_string(side.frame) + " is outside 1 .. " +
                                        std::to_string(std::max(1, side.picture)) + " (" + side.check + "); " +
                                        std::to_string(clamped) + " is used");
        side.frame = clamped;
    }
}

void ParticleSystem::ReadPoolSize(const TiXmlElement& element) {
    int count = MAX_PARTICLES;
    ReadParticleInt(element, "numOfParticles", count);
    if (count < 0) {
        ReportParticleFile(element, "numOfParticles " + std::to_string(count) + " is below 0; the pool is empty");
        count = 0;
    }
    PreparePool(std::min(count, MAX_PARTICLES));
}

void ParticleSystem::Load(const TiXmlElement& element) {
    // The order of reading is the order of the random draws each curve takes.
    for (const char* name : {"x", "y", "size", "angle", "red", "green", "blue", "alpha", "spin", "v"})
        ReadCurves(element, name);
    ReadTexture(element);
    ReadCurves(element, "fps");
    ReadParticleFloat(element, "lifeInitial", _lifeInitial);
    ReadParticleFloat(element, "lifeVariation", _lifeVariation);
    ReadParticleFloat(element, "startTime", _startTime);
    ReadParticleBool(element, "linkedParticles", _linkedParticles);
    _additive = true;
    ReadParticleBool(element, "additive", _additive);
    ReadParticleBool(element, "orientParticles", _orientParticles);
    ReadParticleBool(element, "isVelocity", _isVelocity);
    ReadParticleBool(element, "isEqual", _isEqual);
    ReadEmitter(element);
    ReadFrames(element);
    ReadCurves(element, "ySize");
    ReadParticleBool(element, "isScaledNonproportional", _isScaledNonproportional);
    ReadParticleBool(element, "isEqualCreateTime", _isEqualCreateTime);
    ReadPoolSize(element);
}
