#include "worker.h"

struct Worker {
    HANDLE stop;   // manual reset: leave the round
    HANDLE parked; // manual reset: out of the round, ticking no more
    HANDLE resume; // auto reset: tick again, or quit
    TickFunction tick;
    DWORD firstWait;
    volatile LONG quit;
    volatile bool inUse;
};

static Worker workers[WORKER_SLOTS];
static Worker *current;
static HANDLE thread;
// A hold, go-on or end that comes in while the caller's thread waits on the
// worker (a step sent meanwhile) leaves the worker to the outer one.
static bool waiting;

static bool stopped(HANDLE stop, DWORD wait)
{
    return WaitForSingleObject(stop, wait) != WAIT_TIMEOUT;
}

static void tick_until_stopped(Worker *worker)
{
    DWORD wait = worker->firstWait;
    while (!stopped(worker->stop, wait) && worker->tick(&wait)) {
    }
}

static void close_signals(Worker *worker)
{
    CloseHandle(worker->resume);
    CloseHandle(worker->parked);
    CloseHandle(worker->stop);
}

// The slot is freed last: nothing of it is touched after that.
static DWORD WINAPI work(LPVOID parameter)
{
    Worker *worker = (Worker *)parameter;
    for (;;) {
        tick_until_stopped(worker);
        SetEvent(worker->parked);
        WaitForSingleObject(worker->resume, INFINITE);
        if (worker->quit)
            break;
    }
    close_signals(worker);
    worker->inUse = false;
    return 0;
}

static bool wait_pumping(HANDLE object)
{
    DWORD deadline = GetTickCount() + WORKER_WAIT_MS;
    for (;;) {
        // Lets the sent messages through (the worker's tick among them);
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

static Worker *free_slot()
{
    for (int i = 0; i < WORKER_SLOTS; i++)
        if (!workers[i].inUse)
            return &workers[i];
    return 0;
}

static bool start_thread(TickFunction tick, DWORD firstWait)
{
    Worker *worker = free_slot();
    if (!worker)
        return false;
    worker->tick = tick;
    worker->firstWait = firstWait;
    worker->quit = 0;
    worker->stop = CreateEventA(0, TRUE, FALSE, 0);
    worker->parked = CreateEventA(0, TRUE, FALSE, 0);
    worker->resume = CreateEventA(0, FALSE, FALSE, 0);
    DWORD threadId;
    HANDLE started = 0;
    if (worker->stop && worker->parked && worker->resume)
        started = CreateThread(0, 0, work, worker, 0, &threadId);
    if (!started) {
        close_signals(worker);
        return false;
    }
    worker->inUse = true;
    current = worker;
    thread = started;
    SetThreadPriority(thread, THREAD_PRIORITY_IDLE);
    return true;
}

bool ticker_go_on(TickFunction tick, DWORD firstWait)
{
    if (waiting)
        return true;
    if (!thread)
        return start_thread(tick, firstWait);
    current->tick = tick;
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
