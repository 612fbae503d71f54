// The brief pauses of the screen programs (a message left in view, the gap
// between tones): the screen is shown first, then the program waits. On the
// headless screen the stopped clock moves on instead, so tests never wait.
#pragma once

void scr_pause(double seconds);
