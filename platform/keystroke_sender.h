#pragma once

#include <string_view>

class QWidget;

namespace skribal {

// Sends synthetic keystrokes to the control whose key press sent them. The characters of
// a sequence arrive after the current handler has returned, in order, each as a key press
// of its own, so each passes that control's key handling again. They go to that control
// even when another window has taken the focus meanwhile, and nowhere once it is gone.
class KeystrokeSender {
public:
    // Hands over one sequence in the sender's notation and returns at once. shiftHeld
    // says whether Shift was down for the key that sent it; the case of the letters sent
    // depends on it, as it would on the keyboard's Shift.
    static void send(QWidget& target, std::string_view sequence, bool shiftHeld);

    // Delivers at once the characters still waiting. The key path calls it when it has
    // finished with a character, so that a sequence arrives before any key the user typed
    // after it, even when those keys are already queued.
    static void deliverPending();
};

} // namespace skribal
