#pragma once

namespace kestrel {

// The moments of an events clock at which the arena brings a new enemy: every multiple of a
// period, counted in tenths of a second. Each moment fires once, and a moment that falls
// between two frames still fires on the later frame instead of being lost.
class SpawnMoments {
public:
    // clamp(17 - 2 x wave, 4, 17) tenths: 1.5 s in wave or stage 1, 0.4 s from wave 7 on.
    static int PeriodTenths(int waveOrStage);

    explicit SpawnMoments(int periodTenths) : period_(periodTenths < 1 ? 1 : periodTenths) {}

    // The moments passed when the clock moves up to tenth `to`, at most `last`, counting from
    // 0 (a clock that counts up).
    int Up(int to, int last);
    // The moments passed when the clock moves down to tenth `to` from its start `from`, never
    // below 0 (a countdown).
    int Down(int from, int to);

private:
    int period_;
    int next_ = 0;      // counting up: the first moment not yet fired
    int downNext_ = 0;  // counting down: the first moment not yet fired
    bool downStarted_ = false;
};

}  // namespace kestrel
