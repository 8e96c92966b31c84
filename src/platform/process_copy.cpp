/*
 * Keeps one flag per process: marking a forked child leaves its parent unmarked.
 */
#include "platform/process_copy.h"

namespace Platform {
namespace {
bool in_process_copy = false;
}  // namespace

bool InProcessCopy() { return in_process_copy; }
void MarkProcessCopy() { in_process_copy = true; }

}  // namespace Platform
