/*
 * Calls frame again and again, without waiting, until it returns false.
 */
#include "MainLoop.h"

namespace qm::app {

void RunMainLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

} // namespace qm::app
