#pragma once
// A copy of the running process made to try something out (the strong bot forks the game to
// try its throws): it must leave no mark outside itself. Code that writes files or reaches
// outside the process asks here first.
namespace Platform {

bool InProcessCopy();
// This process is such a copy from now on; there is no way back.
void MarkProcessCopy();

}  // namespace Platform
