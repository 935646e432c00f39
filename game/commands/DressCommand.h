#pragma once

namespace kestrel {

class Driver;
class ScriptRunner;

// `dress`: drags the first item that can be put on of each dressing step onto the character,
// the way a player would (press, pull towards the character, release), until the suit is
// engaged. Fails with a message naming the step when a step has no such item, the item cannot
// be touched or it was not put on.
void RegisterDressCommand(ScriptRunner& runner, Driver& driver);

}  // namespace kestrel
