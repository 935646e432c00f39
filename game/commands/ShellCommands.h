#pragma once

namespace kestrel {

class Driver;
class ScriptRunner;

// The shell's script commands:
//   start                      boot the game and wait until the lobby takes input
//   dump profile               every profile key with its decoded value, one JSON line
//   profile set KEY VALUE      store VALUE encoded as the key's type (works before start)
//   expect profile.KEY OP VALUE
void RegisterShellCommands(ScriptRunner& runner, Driver& driver);

}  // namespace kestrel
