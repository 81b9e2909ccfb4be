#define PELWICK_BUILDING
#include "../../include/pelwick.h"
#include "progressbar.h"

// The creep worker raises the bar one point per interval up to one short of
// the next step, and moves the marquee's block while the marquee runs (the
// creep waits meanwhile, and stands still in the error and paused states).
// One thread serves all the steps of a bar and its marquee, since making a
// thread for each would cost far more than the step's own painting (over a
// millisecond under Wine).  A step, a start or a change of mode parks it:
// the worker's stop event is signalled, it sees the signal before every
// store and in its pause, and it says when it has left the creep.  The
// caller's thread waits for that, handling sent messages meanwhile, since
// the worker may be inside a repaint it sent to this very thread; then it
// stores its own position or mode and wakes the worker to go on from
// there.  UnInit ends the worker and waits for it to leave.  The waits are
// bounded; a worker that outlasts one is left its stop signalled and told
// to quit, so it can never store again, keeps its signals for good, and a
// new worker serves the next step.

enum { WORKER_WAIT_MS = 10000, WORKER_SLOTS = 4 };

struct CreepWorker {
    HANDLE stop;   // manual reset: leave the creep
    HANDLE parked; // manual reset: out of the creep, storing nothing
    HANDLE resume; // auto reset: creep again, or quit
    volatile LONG quit;
    bool inUse;
};

static CreepWorker workers[WORKER_SLOTS];
static CreepWorker *current;
static bool waiting; // a step or start handled while the caller waits on the worker

static bool stop_requested(HANDLE stop, DWORD pause)
{
    return WaitForSingleObject(stop, pause) != WAIT_TIMEOUT;
}

static bool at_limit(int position)
{
    int limit = (progressBar.curStep + 1) * progressBar.stepSize - 1;
    return position >= limit || position >= progressBar.rangeMax - 1;
}

static bool creep_goes()
{
    return progressBar.creeping && barMode.state == PBST_NORMAL;
}

// Until there is nothing to do, or it is told to stop.
static void work(HANDLE stop)
{
    while (progressBar.window.hwnd) {
        if (barMode.marquee) {
            if (stop_requested(stop, barMode.marqueeInterval))
                return;
            move_marquee_block();
            ProgressBarRepaint();
            continue;
        }
        int position = progressBar.position;
        if (!creep_goes() || at_limit(position) || stop_requested(stop, 0))
            return;
        store_position(position + 1);
        if (stop_requested(stop, progressBar.interval))
            return;
    }
}

static DWORD WINAPI creep(LPVOID parameter)
{
    CreepWorker *worker = (CreepWorker *)parameter;
    for (;;) {
        work(worker->stop);
        SetEvent(worker->parked);
        WaitForSingleObject(worker->resume, INFINITE);
        if (worker->quit)
            return 0;
    }
}

static bool wait_pumping(HANDLE object)
{
    DWORD deadline = GetTickCount() + WORKER_WAIT_MS;
    for (;;) {
        // Lets the sent messages through (the worker's repaint among them);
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

static void close_signals(CreepWorker *worker)
{
    CloseHandle(worker->resume);
    CloseHandle(worker->parked);
    CloseHandle(worker->stop);
    worker->inUse = false;
}

// The worker goes for good: told to quit, woken, and waited for.  One that
// does not leave in time keeps its signals and its slot.
static void dismiss(bool waitForIt)
{
    CreepWorker *worker = current;
    HANDLE thread = progressBar.workerThread;
    worker->quit = 1;
    SetEvent(worker->stop);
    SetEvent(worker->resume);
    if (waitForIt && wait_pumping(thread))
        close_signals(worker);
    CloseHandle(thread);
    progressBar.workerThread = 0;
    current = 0;
}

void pause_creep_worker()
{
    if (waiting || !progressBar.workerThread)
        return;
    waiting = true;
    SetEvent(current->stop);
    if (!wait_pumping(current->parked))
        dismiss(false);
    waiting = false;
}

static CreepWorker *free_slot()
{
    for (int i = 0; i < WORKER_SLOTS; i++)
        if (!workers[i].inUse)
            return &workers[i];
    return 0;
}

static void start_thread()
{
    CreepWorker *worker = free_slot();
    if (!worker)
        return;
    worker->quit = 0;
    worker->stop = CreateEventA(0, TRUE, FALSE, 0);
    worker->parked = CreateEventA(0, TRUE, FALSE, 0);
    worker->resume = CreateEventA(0, FALSE, FALSE, 0);
    DWORD threadId;
    HANDLE thread = 0;
    if (worker->stop && worker->parked && worker->resume)
        thread = CreateThread(0, 0, creep, worker, 0, &threadId);
    if (!thread) {
        close_signals(worker);
        return;
    }
    worker->inUse = true;
    current = worker;
    progressBar.workerThread = thread;
    SetThreadPriority(thread, THREAD_PRIORITY_IDLE);
}

// After pause_creep_worker and the caller's own store: the parked worker
// goes on, or the first one starts once there is a creep or a marquee.
void resume_creep_worker()
{
    if (waiting || !progressBar.window.hwnd)
        return;
    if (!progressBar.workerThread) {
        if (progressBar.creeping || barMode.marquee)
            start_thread();
        return;
    }
    ResetEvent(current->stop);
    ResetEvent(current->parked);
    SetEvent(current->resume);
}

void end_creep_worker()
{
    if (waiting || !progressBar.workerThread)
        return;
    waiting = true;
    dismiss(true);
    waiting = false;
}
