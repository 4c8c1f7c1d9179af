#include "e2e/E2E.h"

// Playing without a pointer: the keys agree on the consent screen and pop bubbles, with the
// focus ring on what they press.
class KeyboardE2ETest : public E2ETest {};

TEST_F(KeyboardE2ETest, AgreeAndPopBubblesWithTheKeysAlone) {
    RunResult r = RunScript(
        "wait 5.1\n"
        "expect scene CCPAScene\n"
        // The first key shows the ring on the first control: the agree button.
        "key down\n"
        "key return\n"
        "wait 0.5\n"
        "expect scene MainMenu\n"
        "load BubbleBoard\n"
        "wait 1\n"
        "expect text Canvas/Count 0\n"
        // Home, then down into the sheet's first and second rows.
        "key down\n"
        "key down\n"
        "key down\n"
        "key return\n"
        "key right\n"
        "key space\n"
        "wait 0.2\n"
        "expect text Canvas/Count 2\n"
        "screenshot ring.png\n"
        "key escape\n"
        "wait 0.3\n"
        "expect scene LevelSelection\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}
