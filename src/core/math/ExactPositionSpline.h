/*
 * Drives a position, a depth and three angles from six timed curves. All keys go in first, then
 * CalculateGradient runs once, and after that each Evaluate writes every curve's value at one time
 * in [0, 1] into the public fields for callers to read.
 */
#pragma once
#include "core/report/ReportError.h"
#include "core/math/TimedSpline.h"

// A position, depth and three angles, each following its own timed curve over [0, 1].
class ExactPositionSpline {
public:
    // These hold the results of the last Evaluate and stay 0 until it runs.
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

    // The reports keep the texts they were first written with, spacing included.
    void CalculateGradient() {
        // Each check only reports. The gradients are computed for every curve whatever the
        // outcome.
        CHECK_AS(xSpline.keys.size() >= 2, "xSpline.keys.size()>=2");
        CHECK_AS(ySpline.keys.size() >= 2, "ySpline.keys.size()>=2");
        CHECK_AS(depthSpline.keys.size() >= 2, "depthSpline.keys.size()>=2");
        CHECK_AS(xAngleSpline.keys.size() >= 2, "xAngleSpline.keys.size()>=2");
        CHECK_AS(yAngleSpline.keys.size() >= 2, "yAngleSpline.keys.size()>=2");
        CHECK_AS(zAngleSpline.keys.size() >= 2, "zAngleSpline.keys.size()>=2");
        // This is non-cyclic, so each curve ends at its last key. It also sorts each curve's keys
        // by time, so keys may be added in any order.
        xSpline.CalculateGradient(false);
        ySpline.CalculateGradient(false);
        depthSpline.CalculateGradient(false);
        xAngleSpline.CalculateGradient(false);
        yAngleSpline.CalculateGradient(false);
        zAngleSpline.CalculateGradient(false);
    }

    void Evaluate(float time) {
        CHECK_AS(time >= 0.0f && time <= 1.0f, "time >=0.0f && time <= 1.0f");
        // A time before the first key or after the last is extrapolated along the first sector's
        // curve, so a curve whose key times do not cover [0, 1] can overshoot.
        x = xSpline.getGlobalFrame(time);
        y = ySpline.getGlobalFrame(time);
        depth = depthSpline.getGlobalFrame(time);
        xAngle = xAngleSpline.getGlobalFrame(time);
        yAngle = yAngleSpline.getGlobalFrame(time);
        zAngle = zAngleSpline.getGlobalFrame(time);
    }
};
