#pragma once

#include <string_view>

namespace skribal {

// Sends synthetic keystrokes to the focused control. The characters of a sequence arrive
// after the current handler has returned, in order, each as a key press of its own, so
// each passes the focused control's key handling again.
class KeystrokeSender {
public:
    // Hands over one sequence in the sender's notation and returns at once.
    static void send(std::string_view sequence);

    // Delivers at once the characters still waiting. The key path calls it when it has
    // finished with a character, so that a sequence arrives before any key the user typed
    // after it, even when those keys are already queued.
    static void deliverPending();

    // Marks the character whose key is down while its key press is being handled; the
    // case of the letters a sequence sends depends on it, as it would on the
    // keyboard's Shift.
    class HeldKey {
    public:
        explicit HeldKey(int code);
        ~HeldKey();
        HeldKey(const HeldKey&) = delete;
        HeldKey& operator=(const HeldKey&) = delete;

    private:
        int previous_;
    };
};

} // namespace skribal
