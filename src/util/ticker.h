// A ticker: one thread that calls the tick it is given, waits as long as
// the tick answers, and calls it again, until the tick finds nothing to do
// or the ticker is held.  It knows nothing of what it drives.
//
// One thread serves every round, held and let go again, since making a
// thread for each would cost more than the round's own work (over a
// millisecond under Wine).  Holding signals the thread's stop, which it sees
// in each wait, and then waits for the thread to say that it has left its
// round.  The caller's thread handles sent messages meanwhile, since the
// thread may be inside a tick that sent one to it.  The waits are bounded:
// a thread that outlasts one is given up, told to quit for good, and never
// ticks again; it frees its slot when it wakes, and a new thread serves
// the next round meanwhile.
#ifndef PELWICK_TICKER_H
#define PELWICK_TICKER_H

#include <windows.h>

// One tick on the ticker's thread, given what it drives: false when there
// is nothing to do until the ticker is let go again, else true with the
// wait before the next one.
typedef bool (*TickFunction)(void *driven, DWORD *wait);

// How long a hold or an end waits for the thread, and how many threads
// given up may be waiting to leave while a new one serves.
enum { TICKER_WAIT_MS = 10000, TICKER_SLOTS = 4 };

// Returns once the thread ticks no more.
void ticker_hold();

// The held thread goes on, ticking for what it drives, its first tick after
// the first wait; without a thread, one is started at idle priority.  False when none could be: the
// system made none, or every slot holds a thread given up that has not
// left yet.
bool ticker_go_on(TickFunction tick, void *driven, DWORD firstWait);

// The thread quits, and the call waits for it to leave.
void ticker_end();

// Whether a thread serves the ticker, held or ticking.
bool ticker_running();

#endif
