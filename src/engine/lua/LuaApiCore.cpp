// The value classes scripts build themselves: colours, points, splines, stopwatches, messages.
#include "core/math/Color.h"
#include "core/messages/Message.h"
#include "core/math/Point.h"
#include "core/math/SplinePath.h"
#include "engine/window/TimeCounter.h"
#include "engine/lua/LuaApiGroups.h"

#include <luabind/luabind.hpp>

#include <cstdint>

namespace {

using FloatSpline = SplinePath<float>;
using MessageIsNamed = bool (Message::*)(const std::string&) const;
using MessageIs = bool (Message::*)(const std::string&, const std::string&) const;

}  // namespace

void RegisterLuaValueClasses(lua_State* L) {
    using namespace luabind;
    // Numbers reach the byte parameters as integers truncated toward zero, then cut to their
    // low 8 bits: Color(256, 0, 0, 300) is red 0, alpha 44.
    module(L)[class_<Color>("Color")
                  .def(constructor<uint8_t, uint8_t, uint8_t, uint8_t>())
                  .def(constructor<uint8_t, uint8_t, uint8_t>()),
        class_<Point>("Point").def(constructor<int, int>()),
        class_<FloatSpline>("Spline")
            .def(constructor<>())
            .def("addKey", &FloatSpline::addKey)
            .def("getFrame", &FloatSpline::getFrame)
            .def("getGlobalFrame", &FloatSpline::getGlobalFrame)
            .def("getGradient", &FloatSpline::getGradient)
            .def("getSectors", &FloatSpline::getSectors)
            .def("Clear", &FloatSpline::Clear)
            .def("CalculateGradient", &FloatSpline::CalculateGradient),
        class_<TimeCounter>("TimeCounter")
            .def(constructor<const std::string&>())
            .def("WriteToLog", &TimeCounter::WriteToLog)];
}

void RegisterLuaMessageClass(lua_State* L) {
    using namespace luabind;
    module(L)[
        // The same record the window hands to the screens, so a message of either origin is one
        // class to scripts. The overloads are chosen by the Lua types of the arguments alone.
        class_<Message>("Message")
            .def(constructor<const std::string&>())
            .def(constructor<const std::string&, const std::string&>())
            .def(constructor<const std::string&, int>())
            .def("is", static_cast<MessageIs>(&Message::is))
            .def("is", static_cast<MessageIsNamed>(&Message::is))];
}
