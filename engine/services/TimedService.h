#pragma once

namespace kestrel {

// A service with timers of its own (latencies, countdowns). The services registry advances
// the installed ones once per frame, after Update, with unscaled time.
class TimedService {
public:
    virtual ~TimedService() = default;
    virtual void Advance(float unscaledSeconds) = 0;
};

}  // namespace kestrel
