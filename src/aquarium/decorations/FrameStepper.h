#pragma once

// The frame clock of the light decorations: a frame is shown until the time spent on it is
// greater than the frame time, then the next one starts from 0 (the time beyond is dropped, so a
// slow frame advances one frame at most), and the last frame is followed by the first.
class FrameStepper {
public:
    explicit FrameStepper(float frameTime) : _frameTime(frameTime) {}

    // count is the animation's number of frames; without frames the index stays 0.
    void Update(float dt, int count);

    int GetFrame() const { return _frame; }
    float GetTimer() const { return _timer; }
    // How far the frame has got, 0 to 1: the weight of the next frame in a cross-fade.
    float GetProgress() const;

private:
    float _frameTime;
    float _timer = 0.0f;
    int _frame = 0;
};
