#pragma once

namespace kestrel {

class Driver;
class ScriptRunner;

// A finger and a keyboard in steps:
//   press PATH | press X Y      put a finger down on an object or at a screen point (pixels
//                               from the bottom left); a finger already down lifts first
//   move DX DY SECONDS          move it by reference pixels (1080-wide screen) over SECONDS
//   lift                        lift it
//   type "TEXT"                 type into the focused input field
void RegisterInputCommands(ScriptRunner& runner, Driver& driver);

}  // namespace kestrel
