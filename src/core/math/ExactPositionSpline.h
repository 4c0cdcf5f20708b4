#pragma once
#include "core/report/ReportError.h"
#include "core/math/TimedSpline.h"

// A position, depth and three angles, each following its own timed curve over [0, 1].
class ExactPositionSpline {
public:
    float x = 0.0f;
    float y = 0.0f;
    float depth = 0.0f;
    float xAngle = 0.0f;
    float yAngle = 0.0f;
    float zAngle = 0.0f;

    TimedSpline xSpline;
    TimedSpline ySpline;
    TimedSpline depthSpline;
    TimedSpline xAngleSpline;
    TimedSpline yAngleSpline;
    TimedSpline zAngleSpline;

    void CalculateGradient() {
        ASSERT(xSpline.keys.size() >= 2);
        ASSERT(ySpline.keys.size() >= 2);
        ASSERT(depthSpline.keys.size() >= 2);
        ASSERT(xAngleSpline.keys.size() >= 2);
        ASSERT(yAngleSpline.keys.size() >= 2);
        ASSERT(zAngleSpline.keys.size() >= 2);
        xSpline.CalculateGradient(false);
        ySpline.CalculateGradient(false);
        depthSpline.CalculateGradient(false);
        xAngleSpline.CalculateGradient(false);
        yAngleSpline.CalculateGradient(false);
        zAngleSpline.CalculateGradient(false);
    }

    void Evaluate(float time) {
        ASSERT(time >= 0.0f && time <= 1.0f);
        x = xSpline.getGlobalFrame(time);
        y = ySpline.getGlobalFrame(time);
        depth = depthSpline.getGlobalFrame(time);
        xAngle = xAngleSpline.getGlobalFrame(time);
        yAngle = yAngleSpline.getGlobalFrame(time);
        zAngle = zAngleSpline.getGlobalFrame(time);
    }
};
