#include "progressbar.h"

// The creep worker raises the bar one point per interval up to one short of
// the next step.  It is ended cooperatively: its stop event is signalled, it
// sees the signal before every store and in its pause, and the caller's
// thread waits for it to leave, handling sent messages meanwhile, since the
// worker may be inside a repaint it sent to this very thread.  The wait is
// bounded; a worker that outlasts it is left its signalled event, so it can
// still never store again.

enum { WORKER_EXIT_WAIT_MS = 10000 };

static bool ending; // a step or start handled while end_creep_worker waits

static bool stop_requested(HANDLE stop, DWORD pause)
{
    return WaitForSingleObject(stop, pause) != WAIT_TIMEOUT;
}

static bool at_limit(int position)
{
    int limit = (progressBar.curStep + 1) * progressBar.stepSize - 1;
    return position >= limit || position >= progressBar.rangeMax - 1;
}

static DWORD WINAPI creep(LPVOID parameter)
{
    HANDLE stop = (HANDLE)parameter;
    while (progressBar.window.hwnd) {
        int position = progressBar.position;
        if (at_limit(position) || stop_requested(stop, 0))
            break;
        store_position(position + 1);
        if (stop_requested(stop, progressBar.interval))
            break;
    }
    return 0;
}

static bool wait_for_exit(HANDLE thread)
{
    DWORD deadline = GetTickCount() + WORKER_EXIT_WAIT_MS;
    for (;;) {
        // Lets the sent messages through (the worker's repaint among them);
        // posted ones stay queued for the caller's own loop.
        MSG message;
        PeekMessageA(&message, 0, 0, 0, PM_NOREMOVE);
        DWORD now = GetTickCount();
        DWORD left = (int)(deadline - now) > 0 ? deadline - now : 0;
        DWORD woken = MsgWaitForMultipleObjects(1, &thread, FALSE, left, QS_SENDMESSAGE);
        if (woken == WAIT_OBJECT_0)
            return true;
        if (woken != WAIT_OBJECT_0 + 1)
            return false;
    }
}

void end_creep_worker()
{
    if (ending || !progressBar.workerThread)
        return;
    ending = true;
    HANDLE thread = progressBar.workerThread;
    HANDLE stop = progressBar.workerStop;
    SetEvent(stop);
    if (wait_for_exit(thread))
        CloseHandle(stop);
    CloseHandle(thread);
    progressBar.workerThread = 0;
    progressBar.workerStop = 0;
    ending = false;
}

void start_creep_worker()
{
    if (ending || !progressBar.window.hwnd)
        return;
    end_creep_worker();
    HANDLE stop = CreateEventA(0, TRUE, FALSE, 0);
    if (!stop)
        return;
    DWORD threadId;
    HANDLE thread = CreateThread(0, 0, creep, stop, 0, &threadId);
    if (!thread) {
        CloseHandle(stop);
        return;
    }
    progressBar.workerThread = thread;
    progressBar.workerStop = stop;
    SetThreadPriority(thread, THREAD_PRIORITY_IDLE);
}
