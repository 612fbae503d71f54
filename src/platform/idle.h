// Telling a program that only polls the keyboard from one that works between
// polls, as a careful DOS host does. The platform's services that do work
// (files, the screen, sound, the clock) note it; a keyboard poll that follows
// another with none of it in between finds the program idle, and only such a
// poll may wait a little for a key. A loop that works between its polls
// never waits in them; a loop that does nothing but poll does not spin.
#pragma once

// Notes that the program did work since its last keyboard poll.
void idle_note_work();
// Called by each keyboard poll: true when no work was noted since the
// previous poll (or key wait).
bool idle_poll();
