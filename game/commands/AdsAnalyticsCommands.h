#pragma once

#include <iosfwd>
#include <vector>

#include "engine/services/AnalyticsLog.h"

namespace kestrel {

class Driver;
class ScriptRunner;

// The script commands of the ads and analytics:
//   dump analytics                    every event sent to the event analytics service so far,
//                                     one JSON object a line ("service", "event", "parameters",
//                                     "time"; "buffered": true while it waits to be flushed)
//   expect analytics NAME [count N]   at least one such event called NAME (exactly N)
//   ads watch|cancel|click|fail|none  how the simulated ad network answers from now on
//                                     (none: no further load fills)
void RegisterAdsAnalyticsCommands(ScriptRunner& runner, Driver& driver);

// The events the game has sent to the event analytics service, oldest first: those already
// in the analytics log, then those still in the service's buffer.
std::vector<AnalyticsRecord> SentAnalyticsEvents(std::vector<bool>* buffered = nullptr);
void DumpAnalytics(std::ostream& out);

}  // namespace kestrel
