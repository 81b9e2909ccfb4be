#include "ticker.h"

struct TickerThread {
    HANDLE stop;   // manual reset: leave the round
    HANDLE parked; // manual reset: out of the round, ticking no more
    HANDLE resume; // auto reset: tick again, or quit
    TickFunction tick;
    void *driven;
    DWORD firstWait;
    volatile LONG quit;
    volatile bool inUse;
};

static TickerThread tickers[TICKER_SLOTS];
static TickerThread *current;
static HANDLE thread;
// A hold, go-on or end that comes in while the caller's thread waits on the
// ticker (a step sent meanwhile) leaves the ticker to the outer one.
static bool waiting;

static bool stopped(HANDLE stop, DWORD wait)
{
    return WaitForSingleObject(stop, wait) != WAIT_TIMEOUT;
}

static void tick_until_stopped(TickerThread *ticker)
{
    DWORD wait = ticker->firstWait;
    while (!stopped(ticker->stop, wait) && ticker->tick(ticker->driven, &wait)) {
    }
}

static void close_signals(TickerThread *ticker)
{
    CloseHandle(ticker->resume);
    CloseHandle(ticker->parked);
    CloseHandle(ticker->stop);
}

// The slot is freed last: nothing of it is touched after that.
static DWORD WINAPI work(LPVOID parameter)
{
    TickerThread *ticker = (TickerThread *)parameter;
    for (;;) {
        tick_until_stopped(ticker);
        SetEvent(ticker->parked);
        WaitForSingleObject(ticker->resume, INFINITE);
        if (ticker->quit)
            break;
    }
    close_signals(ticker);
    ticker->inUse = false;
    return 0;
}

static bool wait_pumping(HANDLE object)
{
    DWORD deadline = GetTickCount() + TICKER_WAIT_MS;
    for (;;) {
        // Lets the sent messages through (a tick among them);
        // posted ones stay queued for the caller's own loop.
        MSG message;
        PeekMessageA(&message, 0, 0, 0, PM_NOREMOVE);
        DWORD now = GetTickCount();
        DWORD left = (int)(deadline - now) > 0 ? deadline - now : 0;
        DWORD woken = MsgWaitForMultipleObjects(1, &object, FALSE, left, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0)
            return true;
        if (woken != WAIT_OBJECT_0 + 1)
            return false;
    }
}

// The thread goes for good: told to quit and woken, and waited for or
// given up.
static void dismiss(bool waitForIt)
{
    current->quit = 1;
    SetEvent(current->stop);
    SetEvent(current->resume);
    if (waitForIt)
        wait_pumping(thread);
    CloseHandle(thread);
    thread = 0;
    current = 0;
}

void ticker_hold()
{
    if (waiting || !thread)
        return;
    waiting = true;
    SetEvent(current->stop);
    if (!wait_pumping(current->parked))
        dismiss(false);
    waiting = false;
}

static TickerThread *free_slot()
{
    for (int i = 0; i < TICKER_SLOTS; i++)
        if (!tickers[i].inUse)
            return &tickers[i];
    return 0;
}

static bool start_thread(TickFunction tick, void *driven, DWORD firstWait)
{
    TickerThread *ticker = free_slot();
    if (!ticker)
        return false;
    ticker->tick = tick;
    ticker->driven = driven;
    ticker->firstWait = firstWait;
    ticker->quit = 0;
    ticker->stop = CreateEventA(0, TRUE, FALSE, 0);
    ticker->parked = CreateEventA(0, TRUE, FALSE, 0);
    ticker->resume = CreateEventA(0, FALSE, FALSE, 0);
    DWORD threadId;
    HANDLE started = 0;
    if (ticker->stop && ticker->parked && ticker->resume)
        started = CreateThread(0, 0, work, ticker, 0, &threadId);
    if (!started) {
        close_signals(ticker);
        return false;
    }
    ticker->inUse = true;
    current = ticker;
    thread = started;
    SetThreadPriority(thread, THREAD_PRIORITY_IDLE);
    return true;
}

bool ticker_go_on(TickFunction tick, void *driven, DWORD firstWait)
{
    if (waiting)
        return true;
    if (!thread)
        return start_thread(tick, driven, firstWait);
    current->tick = tick;
    current->driven = driven;
    current->firstWait = firstWait;
    ResetEvent(current->stop);
    ResetEvent(current->parked);
    SetEvent(current->resume);
    return true;
}

void ticker_end()
{
    if (waiting || !thread)
        return;
    waiting = true;
    dismiss(true);
    waiting = false;
}

bool ticker_running()
{
    return thread != 0;
}
